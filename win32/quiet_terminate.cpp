// The handler std::terminate calls: it ends the program at once. The C++ runtime's own would print the uncaught
// exception's demangled type to a console this windowed program does not have, and its demangler is some 45 KB of
// the .exe.
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
