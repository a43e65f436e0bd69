#!/usr/bin/env bash
# The Windows program end to end under Wine in Xvfb with openbox, in a prefix of its own set to one Windows
# version: the window against the layout table (read back by the probe), the start texts, the focus order, the
# keys, the mouse and the wheel on the drop-down, the edit fields' caret, selection, clipboard and undo by keys and
# mouse, the six events and the message box, the exit status; the layout at 125, 150 and 200 %, and the window
# moved to a monitor of 200 % scaling itself as one; the title bar's font; a program whose window cannot be built.
# Every step waits for what it caused, never a fixed time. Screenshots go to the work folder.
#   e2e.sh ORVANTA.EXE PROBE.EXE WINVER(win7|win10) WORKDIR FAILING.EXE
set -uo pipefail
exe=$(realpath "$1") probe=$(realpath "$2") version=$3 work=$4 failing=$(realpath "$5")
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/xsession.sh"
mkdir -p "$work"
export WINEPREFIX=$(realpath "$work")/prefix-$version WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
xsession_start 1024x768 "$root/tools/openbox-rc.xml" || exit 1
if [ ! -f "$WINEPREFIX/.made-2" ]; then
  rm -rf "$WINEPREFIX"
  WINEARCH=win64 wineboot --init >/dev/null 2>&1
  wine winecfg /v "$version" >/dev/null 2>&1
  # As Windows has it: the title bar's font (Wine's Tahoma) falls back to a CJK face for the characters it lacks.
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma /t REG_MULTI_SZ \
    /d 'wqy-microhei.ttc,WenQuanYi Micro Hei\0NotoSansCJK-Regular.ttc,Noto Sans CJK SC\0DroidSansFallbackFull.ttf,Droid Sans Fallback' \
    /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.made-2"
fi
wineserver -p
trap 'wineserver -k 2>/dev/null; xsession_stop' EXIT
began=$SECONDS
wine reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v CurrentBuild 2>/dev/null | tr -d '\r' | grep CurrentBuild

failures=0
fail() { echo "FAIL [$version $(basename "$exe")] $*"; failures=$((failures + 1)); }
probeRun() { wine "$probe" "$@" 2>/dev/null | tr -d '\r'; }
field() { probeRun texts | sed -n "s/^$1=//p"; }
messageField() { probeRun message | sed -n "s/^$1=//p"; }
# COMMAND... until it succeeds, up to 20 s (the machine may be busy; each try is one probe run).
waitFor() {
  local deadline=$((SECONDS + 20))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
fieldIs() { [ "$(field "$1")" = "$2" ]; }
messageIs() { [ "$(messageField "$1")" = "$2" ]; }
# A text the program is to reach: waited for, then reported with what it shows instead.
expectField() {  # NAME WANTED WHAT
  waitFor fieldIs "$1" "$2" || fail "$3: $1 is '$(field "$1")', wanted '$2'"
}
expectMessage() {
  waitFor messageIs "$1" "$2" || fail "$3: message $1 is '$(messageField "$1")', wanted '$2'"
}
key() { xdotool key --clearmodifiers "$@"; }
messageShown() { [ "$(messageField text)" != "" ]; }
messageGone() { [ "$(probeRun message)" = "message=none" ]; }
listIs() { probeRun list | sed -n "s/^$1=//p"; }
# The centre of a probe rectangle "X,Y WxH", in screen pixels.
centreOf() { local x y w h; IFS=', x' read -r x y w h <<<"$1"; echo "$((x + w / 2)) $((y + h / 2))"; }
click() { xdotool mousemove "$1" "$2" click 1; }

start() {
  wine "$exe" >/dev/null 2>&1 &
  program=$!
  xsession_track "$program"
  local deadline=$((SECONDS + 30))
  wid=""
  # Wine's windows carry no process id of the program; the title finds it.
  until wid=$(xdotool search --onlyvisible --name 'OrvantaV1\.23' 2>/dev/null | head -n 1) && [ -n "$wid" ]; do
    [ "$SECONDS" -lt "$deadline" ] && kill -0 "$program" 2>/dev/null || { fail "no window"; return 1; }
    sleep 0.1
  done
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  waitFor fieldIs focus 组合框1 || fail "no first focus"
}

# The program ended within 10 s with STATUS (reaped in this shell: a command substitution could not).
expectEnd() {  # STATUS WHAT
  if xsession_wait_exit "$program" 10; then
    [ "$XSESSION_STATUS" = "$1" ] || fail "$2: exit status $XSESSION_STATUS, wanted $1"
    xsession_untrack "$program"
  else
    fail "$2: still running after 10 s"  # ended with the session
  fi
}

# The screen's resolution for the next start: Wine reads it when its server starts.
setDpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels /t REG_DWORD \
    /d "$1" /f >/dev/null 2>&1
  wineserver -k
  wineserver -w
  wineserver -p
}
stop() {
  key Escape
  expectEnd 0 "$1"
}
# The pixels of the client area's rectangle LEFT TOP WIDTH HEIGHT (device pixels) in SHOT, as one checksum.
clientPixels() {  # SHOT CLIENT_X CLIENT_Y LEFT TOP WIDTH HEIGHT
  convert "$1" -crop "$6x$7+$(($2 + $4))+$(($3 + $5))" +repage rgb:- | md5sum | cut -d' ' -f1
}
# The Unix process of the running program: `wine` leaves a launcher whose pid is not the program's, so the one
# process of this prefix that runs the program is looked up.
programProcess() {
  local dir
  for dir in /proc/[0-9]*; do
    tr '\0' '\n' <"$dir/cmdline" 2>/dev/null | grep -qi "$(basename "$exe")\$" || continue
    tr '\0' '\n' <"$dir/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" || continue
    basename "$dir"
    return 0
  done
  return 1
}
# A screenshot of the whole screen once painting has settled: two shots in a row alike.
settledShot() {  # FILE
  local previous="" now tries
  for tries in $(seq 50); do
    import -window root "$1"
    now=$(md5sum <"$1")
    [ "$now" = "$previous" ] && return 0
    previous=$now
    sleep 0.1
  done
  fail "the screen never settled for $1"
}
# The runs of rows with ink in the label NAME's rectangle of the screenshot SHOT, as "FIRST-LAST" from the label's
# top; ink is every colour but the label's most common one, its background.
inkRuns() {  # SHOT NAME
  local x y w h
  IFS=', x' read -r x y w h <<<"$(probeRun labels | sed -n "s/^$2=\([^ ]* [^ ]*\) .*/\1/p")"
  convert "$1" -crop "${w}x${h}+${x}+${y}" +repage txt:- | awk -v h="$h" '
    NR > 1 { split($1, at, "[,:]"); colour[NR] = $3; row[NR] = at[2]; count[$3]++ }
    END {
      for (c in count) if (count[c] > most) { most = count[c]; background = c }
      for (i in colour) if (colour[i] != background) ink[row[i]] = 1
      for (y = 0; y < h; y++) {
        if (ink[y] && !open) { first = y; open = 1 }
        if (!ink[y] && open) { printf "%d-%d ", first, y - 1; open = 0 }
      }
      if (open) printf "%d-%d ", first, h - 1
      print ""
    }'
}
# The window's client area's origin on the screen.
clientOrigin() { probeRun outer | sed -n 's/^client=//p'; }
edge() { awk -v v="$1" -v d="$2" 'BEGIN { printf "%d\n", int(v * d / 96 + 0.5) }'; }

# The text and the selection of the edit field NAME as "TEXT|START END", the clipboard's text.
editState() { probeRun sel "$1" | sed -n 's/^text=//p; s/^sel=//p' | paste -sd'|'; }
editStateIs() { [ "$(editState "$1")" = "$2" ]; }
clipboard() { probeRun clipboard | sed -n 's/^clipboard=//p'; }
clipboardIs() { [ "$(clipboard)" = "$1" ]; }
trim() { local text=${1#"${1%%[![:space:]]*}"}; echo "${text%"${text##*[![:space:]]}"}"; }
# Rows of KEYS | TEXT | SELECTION | CLIPBOARD | WHAT on fd 3 (the programs run between read the standard input), each
# pressed in the field NAME and its outcome waited for; "-" leaves a column unchecked.
editRows() {  # NAME
  local keys text selection copied what
  while IFS='|' read -r keys text selection copied what <&3; do
    keys=$(trim "$keys") text=$(trim "$text") selection=$(trim "$selection")
    copied=$(trim "$copied") what=$(trim "$what")
    [ -z "$keys" ] || key $keys
    if [ "$selection" = - ]; then
      expectField "$1" "$text" "$what"
    else
      waitFor editStateIs "$1" "$text|$selection" ||
        fail "$what: $1 holds '$(editState "$1")' (text|selection), wanted '$text|$selection'"
    fi
    [ "$copied" = - ] || waitFor clipboardIs "$copied" ||
      fail "$what: the clipboard holds '$(clipboard)', wanted '$copied'"
  done
}
# Where character I of the field NAME lies: the x of its left edge, of its right edge, and the row's middle y.
characterAt() { probeRun at "$1" "$2" | sed -n 's/^at=//p'; }
# The selection of NAME is FROM TO, each end within one character: a click lands between two characters.
selectionNear() {  # NAME FROM TO
  local from to
  read -r from to <<<"$(probeRun sel "$1" | sed -n 's/^sel=//p')"
  [ -n "$from" ] && [ $((from - $2)) -le 1 ] && [ $(($2 - from)) -le 1 ] &&
    [ $((to - $3)) -le 1 ] && [ $(($3 - to)) -le 1 ]
}
expectSelectionNear() {  # NAME FROM TO WHAT
  waitFor selectionNear "$1" "$2" "$3" ||
    fail "$4: the selection of $1 is '$(probeRun sel "$1" | sed -n 's/^sel=//p')', wanted about '$2 $3'"
}
# The button pressed and the message box's result dismissed.
pressShows() {  # RESULT WHAT
  key space
  waitFor messageShown || fail "no message box after $2"
  expectMessage text "$1" "$2"
  key Return
  waitFor messageGone || fail "the message box stayed after $2"
}

start || exit 1
import -frame -window "$wid" "$work/$version-scale1.png"
out=$(probeRun layout)
[ "$out" = "layout ok" ] || fail "layout: $out"
# The icon from the program's resources, as Wine hands it to the window manager.
xprop -id "$wid" _NET_WM_ICON 2>/dev/null | grep -q '_NET_WM_ICON(CARDINAL) = ' || fail "no window icon"

# Right after start: the creation event's texts, no choice, the focus in the drop-down's field.
expectField 编辑框5 1 start
expectField 编辑框4 60 start
expectField 编辑框3 4 start
expectField 编辑框1 00.000 start
expectField 编辑框2 00.000 start
expectField 组合框1 "" start
expectField chosen -1 start
expectField focus 组合框1 "first focus"

# Tab walks the focus order and wraps; Shift+Tab goes back.
for next in 编辑框1 编辑框2 编辑框3 编辑框4 编辑框5 按钮1 组合框1; do
  key Tab
  expectField focus "$next" "Tab"
done
key shift+Tab
expectField focus 按钮1 "Shift+Tab"

# Enter and F1 do nothing: the Tab after them is taken by the window, not by a message box, and none is open.
key Return F1 Tab
expectField focus 组合框1 "Enter and F1, then Tab"
messageGone || fail "Enter on the button showed a message box"
key shift+Tab
expectField focus 按钮1 "back on the button"

# The button before any choice: the box shows "0", task-modal without owner or icon; the result boxes change
# only once it is dismissed.
key space
waitFor messageShown || fail "no message box after the button"
expectMessage caption "信息：" "first press"
expectMessage text 0 "first press"
expectMessage owner none "first press"
expectMessage icon none "first press"
expectMessage buttons "1 ids=1" "first press"
expectMessage mainEnabled 0 "first press"
expectField 编辑框1 00.000 "while the box is open"
key Return
waitFor messageGone || fail "the message box stayed"
expectField 编辑框1 1 "after the first press"
expectField 编辑框2 0 "after the first press"

# "1600X1200" chosen from the opened list with the keys; Esc with the list open closes only the list.
key Tab
expectField focus 组合框1 "back to the drop-down"
key F4
expectField listOpen 1 "F4 opens the list"
key Escape
expectField listOpen 0 "Esc closes the list"
kill -0 "$program" 2>/dev/null || fail "Esc with the list open closed the window"
expectField chosen -1 "the list closed by Esc"
key F4 Down Return
expectField chosen 0 "the first item chosen"
expectField 组合框1 1600X1200 "the first item chosen"
key shift+Tab space
waitFor messageShown || fail "no message box after choosing"
expectMessage text 35.1777 "1600X1200 and objective 4"
key Return
waitFor messageGone || fail "the message box stayed"
expectField 编辑框1 4.06091 "1600X1200 and objective 4"
expectField 编辑框2 35.1777 "1600X1200 and objective 4"

# Typing an item's text into the field is no choice.
key Tab ctrl+a
xdotool type --delay 30 800X600
expectField 组合框1 800X600 "typed 800X600"
key shift+Tab space
waitFor messageShown || fail "no message box after typing"
expectMessage text 35.1777 "typed 800X600, not chosen"
key Return
waitFor messageGone || fail "the message box stayed"

# The wheel over the closed drop-down, with the focus in it, chooses nothing and leaves its text. (The list's own
# highlight, CB_GETCURSEL, follows the field's text and is no choice: the next press shows the state.)
key Tab
expectField focus 组合框1 "back to the drop-down for the wheel"
box=$(listIs box) button=$(listIs button)
read -r bx by <<<"$(centreOf "$box")"
highlight=$(field chosen)
xdotool mousemove "$bx" "$by" click --repeat 2 5 click --repeat 3 4
key shift+Tab
expectField focus 按钮1 "after the wheel"
expectField chosen "$highlight" "the wheel"
expectField 组合框1 800X600 "the wheel"
key space
waitFor messageShown || fail "no message box after the wheel"
expectMessage text 35.1777 "after the wheel"
key Return
waitFor messageGone || fail "the message box stayed"

# The list opened with the mouse and closed by a click beside it: no choice, the text as it was.
IFS=', x' read -r x y w h <<<"$box"
arrow="$((x + w - 9)) $((y + h / 2))"  # inside the drop-down's button
click $arrow
expectField listOpen 1 "a click on the arrow opens the list"
read -r cx cy <<<"$(clientOrigin)"
click "$((cx + 100))" "$((cy + 14))"  # 标签1, far from the list
expectField listOpen 0 "a click beside the list closes it"
expectField 组合框1 800X600 "the list closed by a click beside it"
read -r ux uy <<<"$(centreOf "$button")"
click "$ux" "$uy"
waitFor messageShown || fail "no message box after the list closed without a choice"
expectMessage text 35.1777 "the list closed by a click beside it"
key Return
waitFor messageGone || fail "the message box stayed"

# "640X480" chosen with the mouse in the opened list: applied once the drop-down is done, both boxes written
# after the message box.
click $arrow
expectField listOpen 1 "the list opened again"
list=$(listIs list) itemHeight=$(listIs itemHeight)
IFS=', x' read -r lx ly lw lh <<<"$list"
click "$((lx + lw / 2))" "$((ly + 3 * itemHeight + itemHeight / 2))"
expectField listOpen 0 "a click on an item closes the list"
expectField chosen 3 "640X480 chosen with the mouse"
expectField 组合框1 640X480 "640X480 chosen with the mouse"
click "$ux" "$uy"
waitFor messageShown || fail "no message box after the mouse choice"
expectMessage text 87.9442 "640X480 and objective 4"
key Return
waitFor messageGone || fail "the message box stayed"
expectField 编辑框1 4.06091 "640X480 and objective 4"
expectField 编辑框2 87.9442 "640X480 and objective 4"

# A choice and a press made while the program is held count in the order made: the item's event runs before
# the button's.
click $arrow
expectField listOpen 1 "the list opened for a held choice"
held=$(programProcess) || fail "no process of the program found to hold"
kill -STOP "$held"
click "$((lx + lw / 2))" "$((ly + itemHeight / 2))"
click "$ux" "$uy"
sleep 0.3  # both clicks reach the held program's queue meanwhile
kill -CONT "$held"
waitFor messageShown || fail "no message box after the held choice and press"
expectMessage text 35.1777 "1600X1200 chosen, then the button, while held"
key Return
waitFor messageGone || fail "the message box stayed"
expectField chosen 0 "1600X1200 chosen while held"

# The objective typed: each change sets it.
expectField focus 按钮1 "the button clicked"
key Tab Tab Tab Tab
expectField focus 编辑框3 "to the objective"
key ctrl+a
xdotool type --delay 30 10
expectField 编辑框3 10 "typed objective"
key Tab Tab Tab
expectField focus 按钮1 "to the button"
key space
waitFor messageShown || fail "no message box after the objective"
expectMessage text 14.0711 "objective 10"
key Return
waitFor messageGone || fail "the message box stayed"
expectField 编辑框2 14.0711 "objective 10"

# The edit fields as a Windows user knows them, in 编辑框3 and in the drop-down's field: the caret and the selection
# by keys and mouse, the clipboard, undo. Rows: KEYS | the text after them | the selection (start end) | the
# clipboard's text | the fact they show.
key shift+Tab shift+Tab shift+Tab
expectField focus 编辑框3 "back to the objective"
editRows 编辑框3 3<<'ROWS'
                          | 10     | 0 2 | - | Shift+Tab into a box selects its text
1 2 space 3 4 5           | 12 345 | 6 6 | - | typed characters replace the selection and go in at the caret
ROWS
read -r left1 _ y <<<"$(characterAt 编辑框3 1)"
read -r left4 _ _ <<<"$(characterAt 编辑框3 4)"
click "$((left4 + 1))" "$y"
expectSelectionNear 编辑框3 4 4 "a click at the fifth character"
click "$((left1 + 1))" "$y"
expectSelectionNear 编辑框3 1 1 "a click at the second character"
xdotool mousemove "$((left4 + 1))" "$y" click --repeat 2 --delay 80 1
waitFor editStateIs 编辑框3 "12 345|3 6" || fail "a double click selects the word: $(editState 编辑框3)"
xdotool mousemove "$((left1 + 1))" "$y" mousedown 1 mousemove "$((left4 + 1))" "$y" mouseup 1
expectSelectionNear 编辑框3 1 4 "a drag from the second to the fifth character"
editRows 编辑框3 3<<'ROWS'
Home Right Right            | 12 345 | 2 2 | -   | Home goes to the start, Right a character on
End Left                    | 12 345 | 5 5 | -   | End goes to the end, Left a character back
ctrl+Left                   | 12 345 | 3 3 | -   | Ctrl+Left goes to the start of the word
ctrl+Left                   | 12 345 | 0 0 | -   | Ctrl+Left goes on to the word before
ctrl+Right                  | 12 345 | 3 3 | -   | Ctrl+Right goes past the space to the next word
shift+End                   | 12 345 | 3 6 | -   | Shift+End selects to the end
shift+Home                  | 12 345 | 0 3 | -   | Shift+Home selects from where the selection began to the start
shift+Right                 | 12 345 | 1 3 | -   | Shift+Right moves the caret's end of the selection
4                           | 14345  | 2 2 | -   | a typed character replaces the selection
BackSpace                   | 1345   | 1 1 | -   | Backspace deletes the character before the caret
Delete                      | 145    | 1 1 | -   | Delete deletes the character after the caret
ctrl+a                      | 145    | 0 3 | -   | Ctrl+A selects the whole text
ctrl+c                      | 145    | 0 3 | 145 | Ctrl+C copies the selection
End shift+Left ctrl+x       | 14     | 2 2 | 5   | Ctrl+X cuts the selection
Home ctrl+v                 | 514    | 1 1 | 5   | Ctrl+V pastes at the caret
ctrl+z                      | 14     | -   | -   | Ctrl+Z undoes the paste
ctrl+z                      | 514    | -   | -   | a second Ctrl+Z redoes it
End shift+Left shift+Left ctrl+Insert | 514 | 1 3 | 14 | Ctrl+Insert copies the selection
Home shift+Right shift+Delete         | 14  | 0 0 | 5  | Shift+Delete cuts the selection
End shift+Insert            | 145    | 3 3 | 5   | Shift+Insert pastes at the caret
ROWS

# Down and Up in the closed drop-down show the next and the previous item and choose it, as a choice in the opened
# list does; Alt+Down opens the list (F4 does, above).
key shift+Tab shift+Tab shift+Tab
expectField focus 组合框1 "to the drop-down's field"
editRows 组合框1 3<<'ROWS'
                            | 1600X1200 | 0 9 | -  | Tab into the drop-down's field selects its text
ROWS
key Down
expectField 组合框1 1280X960 "Down in the closed drop-down"
expectField chosen 1 "Down in the closed drop-down"
key shift+Tab
expectField focus 按钮1 "to the button after Down"
pressShows 1.21302 "1280X960 chosen by Down, objective 145"
key Tab Up
expectField 组合框1 1600X1200 "Up in the closed drop-down"
expectField chosen 0 "Up in the closed drop-down"
key alt+Down
expectField listOpen 1 "Alt+Down opens the list"
key Escape
expectField listOpen 0 "Esc closes the list opened by Alt+Down"

# The drop-down's field edits alike, and the clipboard carries text between it and 编辑框3.
editRows 组合框1 3<<'ROWS'
End BackSpace               | 1600X120  | 8 8 | -  | Backspace deletes before the caret in the field
0                           | 1600X1200 | 9 9 | -  | a typed character goes in at the caret in the field
Home shift+Right shift+Right ctrl+x | 00X1200 | 0 0 | 16 | Ctrl+X cuts the selection in the field
ctrl+z                      | 1600X1200 | -   | -  | Ctrl+Z undoes the cut in the field
ROWS
key Tab Tab Tab
expectField focus 编辑框3 "from the drop-down's field to the objective"
editRows 编辑框3 3<<'ROWS'
ctrl+v                      | 16        | 2 2 | -  | pasted into 编辑框3 what was cut in the drop-down's field
ctrl+a 4 shift+Home ctrl+c  | 4         | 0 1 | 4  | Ctrl+C copies the typed character
1 0                         | 10        | 2 2 | -  | typed characters replace the selection
ROWS
key shift+Tab shift+Tab shift+Tab
expectField focus 组合框1 "back to the drop-down's field"
editRows 组合框1 3<<'ROWS'
End ctrl+v                  | 1600X12004 | 10 10 | - | pasted into the drop-down's field what was copied in 编辑框3
BackSpace                   | 1600X1200  | 9 9   | - | Backspace deletes the pasted character
ROWS

# Each change of 编辑框3's text sets the objective, a paste and an undo as much as typing: the press after each
# shows the objective of the text it left.
key Tab Tab Tab
expectField focus 编辑框3 "to the objective for the paste"
editRows 编辑框3 3<<'ROWS'
ctrl+v                      | 4         | 1 1 | -  | "4" pasted over the selected "10"
ROWS
key Tab Tab Tab
expectField focus 按钮1 "to the button after the paste"
pressShows 35.1777 "objective 4 pasted, 1600X1200 chosen by Up"
key shift+Tab shift+Tab shift+Tab ctrl+z
expectField 编辑框3 10 "Ctrl+Z undoes the paste over the selection"
key Tab Tab Tab
expectField focus 按钮1 "to the button after the undo"
pressShows 14.0711 "objective 10 back by Ctrl+Z"

# What the rows above leave out: clicks at the drawn digits (found in a screenshot, not asked of the field), the
# system's edit menu, 1 MiB pasted through the clipboard kept whole and edited on in both fields.
editField() { probeRun edit "$1" | sed -n "s/^$2=//p"; }
editIs() { [ "$(editField "$1" "$2")" = "$3" ]; }
expectEdit() {  # NAME FIELD WANTED WHAT
  waitFor editIs "$1" "$2" "$3" || fail "$4: $1 $2 is '$(editField "$1" "$2")', wanted '$3'"
}
# The columns with ink in the text rectangle of the field NAME in SHOT, as "FIRST LAST" from its left.
inkColumns() {  # SHOT NAME
  local x y w h
  IFS=', x' read -r x y w h <<<"$(editField "$2" box)"
  convert "$1" -crop "${w}x${h}+${x}+${y}" +repage txt:- | awk '
    NR > 1 { split($1, at, "[,:]"); colour[NR] = $3; column[NR] = at[1]; count[$3]++ }
    END {
      for (c in count) if (count[c] > most) { most = count[c]; background = c }
      first = -1
      for (i in colour) if (colour[i] != background) {
        if (first < 0 || column[i] < first) first = column[i]
        if (column[i] > last) last = column[i]
      }
      print first, last
    }'
}
key shift+Tab shift+Tab shift+Tab
expectField focus 编辑框3 "back to the objective for the clicks"
xdotool type --delay 30 2345
expectField 编辑框3 2345 "2345 typed over the selected text"
# Clicks: at the left of the box the caret goes to the start, right of the text to its end, in the middle of the
# drawn digits between the second and the third.
IFS=', x' read -r ex ey ew eh <<<"$(editField 编辑框3 box)"
click "$((ex + 1))" "$((ey + eh / 2))"
expectEdit 编辑框3 selection 0,0 "a click at the box's left"
click "$((ex + ew - 2))" "$((ey + eh / 2))"
expectEdit 编辑框3 selection 4,4 "a click right of the text"
settledShot "$work/$version-objective-2345.png"
read -r inkFirst inkLast <<<"$(inkColumns "$work/$version-objective-2345.png" 编辑框3)"
click "$((ex + (inkFirst + inkLast) / 2))" "$((ey + eh / 2))"
expectEdit 编辑框3 selection 2,2 "a click in the middle of the drawn digits (ink at $inkFirst-$inkLast)"
key shift+End
settledShot "$work/$version-objective-selected.png"
# The right button opens the system's edit menu; its last item selects all.
menuShown() { [ "$(probeRun menu)" = menu=shown ]; }
xdotool mousemove "$((ex + 3))" "$((ey + eh / 2))" click 3
waitFor menuShown || fail "no menu on the right button"
settledShot "$work/$version-objective-menu.png"
key Up Return
expectEdit 编辑框3 selection 0,4 "Select All from the edit menu"
# 1 MiB pasted through the clipboard: kept whole, and one keystroke after it changes it, in both fields.
probeRun clipboard 1024 || fail "the probe could not fill the clipboard"
key ctrl+a ctrl+v
expectEdit 编辑框3 length 1048576 "1 MiB pasted into the objective"
expectEdit 编辑框3 head 12345678 "1 MiB pasted into the objective"
xdotool type --delay 30 0
expectEdit 编辑框3 length 1048577 "a digit typed after 1 MiB"
expectEdit 编辑框3 tail 78912340 "a digit typed after 1 MiB"
key Home End  # for the eye: the end of the long text flush with the box's right edge, the caret after it
settledShot "$work/$version-objective-1MiB.png"
key Tab Tab Tab Tab ctrl+a ctrl+v
expectEdit 组合框1 length 1048576 "1 MiB pasted into the drop-down's field"
key BackSpace
expectEdit 组合框1 length 1048575 "Backspace after 1 MiB in the drop-down's field"
key ctrl+a BackSpace
xdotool type --delay 30 1600X1200
key shift+Home
settledShot "$work/$version-dropdown-selected.png"
key shift+Tab shift+Tab shift+Tab shift+Tab
xdotool type --delay 30 4
expectField 编辑框3 4 "the objective back to 4"

# Moved to a monitor of 150 %, then of 200 %: what Windows sends (Wine 8 sends none, having one resolution for all
# monitors; the probe sends it). The window takes the suggested rectangle and is laid out as one started there.
# The window manager answers each move in its own time: the window is read once it has settled where it was put.
outerIs() { [ "$(probeRun outer | sed -n 's/^outer=//p')" = "$1" ]; }
out=$(probeRun dpi 144 60 50)
[[ "$out" == "suggested=60,50 "* ]] && waitFor outerIs "${out#suggested=}" ||
  fail "the suggested rectangle at 150 % not taken: $out, the window $(probeRun outer)"
[ "$(probeRun layout 144 moved)" = "layout ok" ] || fail "layout after the move to 150 %: $(probeRun layout 144 moved)"
out=$(probeRun dpi 192 40 30)
[[ "$out" == "suggested=40,30 "* ]] && waitFor outerIs "${out#suggested=}" ||
  fail "the suggested rectangle not taken: $out, the window $(probeRun outer)"
out=$(probeRun layout 192 moved)
[ "$out" = "layout ok" ] || fail "layout after the move to 200 %: $out"
movedLooks=$(probeRun looks)
read -r mx my <<<"$(clientOrigin)"
settledShot "$work/$version-moved-to-200.png"
stop "closed after the move"

# The window started at 125, 150 and 200 %: the whole layout scaled as one, each edge rounded as on Linux.
for dpi in 120 144 192; do
  setDpi "$dpi"
  start || continue
  out=$(probeRun layout)
  [ "$out" = "layout ok" ] || fail "layout at $dpi dpi: $out"
  case $dpi in
    144)
      import -frame -window "$wid" "$work/$version-scale1.5.png"
      # The vertical label's seven lines stepped by the characters' height, as on Linux: ink in each line's step,
      # none past the last one's but its characters' descent, and none in the label's bottom row, where a line cut
      # off by it would end.
      settledShot "$work/$version-screen-at-150.png"
      runs=$(inkRuns "$work/$version-screen-at-150.png" 标签10)
      read -r _ size lines step <<<"$(probeRun labels | sed -n 's/^标签10=//p')"
      lines=${lines#lines=} step=${step#pixelHeight=} height=${size#*x}
      steps=$(awk -v runs="$runs" -v lines="$lines" -v step="$step" -v height="$height" 'BEGIN {
        n = split(runs, run, " ")
        for (i = 1; i <= n; i++) { split(run[i], at, "-"); for (y = at[1]; y <= at[2]; y++) ink[y] = 1; last = at[2] }
        for (line = 0; line < lines; line++) {
          found = 0
          for (y = line * step; y < (line + 1) * step; y++) found = found || ink[y]
          if (!found) { print "no ink in line " line + 1; exit }
        }
        if (last >= lines * step + step / 4) { print "ink down to row " last " past the last line"; exit }
        if (last >= height - 1) { print "ink in the bottom row"; exit }
        print "ok" }')
      [ "$steps" = ok ] ||
        fail "标签10 at 150 %: $steps (ink rows $runs in its $size, $lines lines of $step pixels)"
      ;;
    192)
      import -frame -window "$wid" "$work/$version-scale2.png"
      [ "$(probeRun looks)" = "$movedLooks" ] ||
        fail "the text rows and list items after the move differ from a start at 200 %: $(probeRun looks) against $movedLooks"
      read -r sx sy <<<"$(clientOrigin)"
      settledShot "$work/$version-started-at-200.png"
      # the labels above the lower group frame (the texts of the boxes differ), and the picture, pixel for pixel
      for rect in "0 0 $(edge 222 192) $(edge 96 192)" \
        "$(edge 200 192) $(edge 163 192) $(($(edge 296 192) - $(edge 200 192))) $(($(edge 251 192) - $(edge 163 192)))"; do
        [ "$(clientPixels "$work/$version-moved-to-200.png" "$mx" "$my" $rect)" = \
          "$(clientPixels "$work/$version-started-at-200.png" "$sx" "$sy" $rect)" ] ||
          fail "the client rectangle $rect after the move differs from a start at 200 %"
      done
      # How the fields draw typed text and a selection at 200 %, for the eye: the drop-down's field, then 编辑框3.
      xdotool type --delay 30 1600X1200
      key shift+Home
      settledShot "$work/$version-dropdown-selected-at-200.png"
      key shift+Tab shift+Tab shift+Tab shift+Tab
      expectField focus 编辑框3 "to the objective at 200 %"
      xdotool type --delay 30 12345
      key shift+Left shift+Left
      settledShot "$work/$version-objective-selected-at-200.png"
      ;;
  esac
  stop "closed at $dpi dpi"
done
setDpi 96

# The title bar's font draws the title: Wine draws title bars itself where no window manager does.
out=$(probeRun caption)
[ "$(sed -n 's/^boxes=//p' <<<"$out")" = none ] || fail "the title bar's font shows boxes: $out"

# A program whose main window cannot be built: an error box with the title, then status -1 (255 here).
wine "$failing" >/dev/null 2>&1 &
program=$!
xsession_track "$program"
errorBoxShown() { probeRun errorbox | grep -q '^text=.'; }
if waitFor errorBoxShown; then
  probeRun errorbox | grep -q '^icon=shown' || fail "the error box has no icon"
  ebox=$(xdotool search --onlyvisible --name 'OrvantaV1\.23' 2>/dev/null | head -n 1)
  xdotool windowactivate --sync "$ebox" 2>/dev/null || true
  key Return
  expectEnd 255 "the error box dismissed"
else
  fail "no error box where the window cannot be built: $(probeRun errorbox)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$version $(basename "$exe"): $failures failures ($((SECONDS - began)) s)"
  exit 1
fi
echo "$version $(basename "$exe"): every check held ($((SECONDS - began)) s)"
