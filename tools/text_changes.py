#!/usr/bin/python3
# An assistive tool's ear for text changes: registers for "object:text-changed" with the accessibility registry of
# the session bus that DBUS_SESSION_BUS_ADDRESS names, prints "listening" once it is, then one line per change as
# the toolkit's bridge sends it: "insert 1 1 '0'" (kind, position, length, text).
import dbus
import dbus.mainloop.glib
from gi.repository import GLib

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
address = dbus.SessionBus().get_object('org.a11y.Bus', '/org/a11y/bus').GetAddress(dbus_interface='org.a11y.Bus')
bus = dbus.bus.BusConnection(address)
registry = bus.get_object('org.a11y.atspi.Registry', '/org/a11y/atspi/registry')
registry.RegisterEvent('object:text-changed', dbus.Array([], signature='s'), '',
                       dbus_interface='org.a11y.atspi.Registry')


def changed(kind, position, length, text, *_):
    print(kind, int(position), int(length), repr(str(text)), flush=True)


bus.add_signal_receiver(changed, signal_name='TextChanged', dbus_interface='org.a11y.atspi.Event.Object')
print('listening', flush=True)
GLib.MainLoop().run()
