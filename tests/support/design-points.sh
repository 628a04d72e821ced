# The points of the main window's design that the checks, the benchmarks and
# the Debian 13 stage look at and click, in logical pixels of the client
# area (below the menu bar), each a point well inside its control as
# src/MainFormDesign.cpp places it. Sourced by the shell scripts; read by the
# Python ones as plain name=value lines (tests/desktop/portal_check.py), so
# it holds nothing else: a value is one number or two in quotes.

# The menu bar above the client area, in logical pixels.
menu_bar=19

# The resulting colour's swatch (RGBColorLabel, 123,25 96x35).
swatch="171 42"
# The channels' swatches (RedShowLabel, GrnShowLabel, BlueShowLabel).
red_swatch="19 16"
green_swatch="59 17"
blue_swatch="100 17"
# The hex code's edit (HexColorEdit, 123,90 97x21).
hex_edit="171 100"
# "Hex to clipboard" (CopyButton, 122,152 96x21).
hex_copy="170 161"
# EXIT (ExitButton, 152,267 65x18).
exit_button="184 276"
# Below the colour list, where no control is: with no window manager the
# keyboard follows the pointer, so a key pressed with the pointer here goes
# to the window and to no control's own handling.
bare="60 290"

# The picker's magnifier stands this far below and right of the pointer.
magnifier_offset=24
