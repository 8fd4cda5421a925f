#pragma once
// Scripted input: a text file of timed pointer and key commands that plays the game the way
// a child would, through the same pointer path as a finger.
//
// One command a line:
//   at T tap TARGET                       press, then release on the next frame
//   at T down TARGET                      press (the pointer stays down)
//   at T up TARGET                        release
//   at T hold TARGET SECONDS              press, release once SECONDS have passed
//   at T drag TARGET to TARGET over S     press, one move a frame for S seconds, release
//   at T point X Y                        a tap at a screen point (the same as tap X,Y)
//   at T key left|right|escape down|up    the arrow keys; Escape, which is also a phone's
//                                         back key
// T is seconds on the frame clock (the trace's "t"); times never go backwards. `#` starts
// a comment; blank lines are fine. A target with spaces is written in double quotes. A
// UTF-8 byte-order mark at the start of the file is skipped.
//
// A TARGET is
//   Name or Root/Child/Grandchild   an active object by name or path;
//   @Method                         the first active button (in hierarchy order) whose click
//                                   or press binding calls a method of that name;
//   @Method(ARG)                    ... calls it with that argument: ARG is written as the
//                                   scene writes it (1, 0.5, true, a word), so `@OnDown(1)`
//                                   is the button whose press calls OnDown with 1;
//   $Script.field, $Script.field[i] the object that a reference field (or entry i of a list
//                                   of references) of the first script of that class refers
//                                   to; a reference to a component means its object;
//   X,Y                             a point of the screen: X and Y are fractions 0..1 of its
//                                   width and height, from the bottom-left corner (an object
//                                   whose name looks like this is written in quotes).
// Targets are looked up when their command's time comes (see input_player.h).
//
// A script is at most kMaxInputScriptBytes long and each line at most kMaxInputLineBytes;
// longer ones are refused with the file and the line (so a stream without end, such as
// /dev/zero, is refused instead of filling the memory).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

constexpr size_t kMaxInputScriptBytes = size_t{1} << 20;
constexpr size_t kMaxInputLineBytes = 4096;

struct InputTarget {
  enum class Kind { Object, Method, Field, Point };
  Kind kind = Kind::Object;
  std::string text;    // as written in the file, for log lines
  std::string name;    // the object name or path, the method, or the script class
  std::optional<std::string> arg;  // Method: the argument it must be called with, as written
  std::string field;   // Field: the field name
  long index = -1;     // Field: the list entry, -1 for a single reference
  vec2 point{0.0f};    // Point: fractions of the screen from its bottom-left corner
};

enum class InputOp { Tap, Down, Up, Hold, Drag, Point, Key };
enum class InputKey { Left, Right, Escape };

struct InputCommand {
  int line = 0;
  double at = 0;  // frame clock, seconds
  InputOp op = InputOp::Tap;
  InputTarget target;     // Tap, Down, Up, Hold, Drag (where the drag starts)
  InputTarget to;         // Drag: where it goes
  vec2 point{0.0f};       // Point: fractions of the screen
  double seconds = 0;     // Hold, Drag
  InputKey key = InputKey::Left;  // Key
  bool down = false;              // Key: pressed or released
};

struct InputScriptError {
  std::string file;
  int line = 0;  // 0: the file itself (it cannot be read)
  std::string reason;
  // "file:line: reason" (or "file: reason").
  std::string message() const;
};

struct InputScript {
  std::string file;
  std::vector<InputCommand> commands;  // in file order, times never decreasing
};

struct InputScriptParse {
  InputScript script;
  std::vector<InputScriptError> errors;  // every bad line; the script is unusable if any
  bool ok() const { return errors.empty(); }
};

// The lines of a file written in this grammar (input scripts, the built-in player's plans),
// split into words: a UTF-8 byte-order mark at the start is skipped, "\r\n" ends a line as
// "\n" does, blank and comment-only lines are left out. A line longer than
// kMaxInputLineBytes, or with a quote not closed, is an error of that line.
struct InputLine {
  int number = 0;
  std::vector<std::string> words;
  std::vector<bool> quoted;  // the word was written in double quotes
};
std::vector<InputLine> splitInputLines(std::string_view text, const std::string& file,
                                       std::vector<InputScriptError>& errors);
// Reads a whole file of this grammar (a pipe or a device too), reading no more than
// kMaxInputScriptBytes; false, with `error` set, when it cannot be read or runs past the
// limit. `kind` names the kind of file in the errors ("input script").
bool readInputFile(const std::string& path, const std::string& kind, std::string& text, InputScriptError& error);
// A target word as a command writes it (see above); a quoted word is always a name. Empty,
// with the reason in `error`, when the word is no target.
std::optional<InputTarget> parseInputTarget(std::string_view text, bool quoted, std::string& error);
// A word as an error shows it: in quotes, bytes that would not show as \xHH, a long word cut.
std::string quoteInputWord(std::string_view s);

// A script's number: the whole word is a finite decimal (from_chars' grammar), or nothing.
std::optional<double> parseInputNumber(std::string_view s);

// Parses the text of a script; `file` names it in errors.
InputScriptParse parseInputScript(std::string_view text, std::string file);
// Reads and parses a file (a pipe or a device too), reading no more than the size limit.
InputScriptParse loadInputScript(const std::string& path);

}  // namespace eng
