/*
 * Turns the text of an input script into a list of timed commands and a list of errors that name
 * their lines. The text is first cut into lines and words, then one LineParser per line reads its
 * words from left to right into a command. Inside a line, a mistake is thrown as Bad and caught at
 * parseInputScript or parseInputTarget, so it becomes an error entry and the lines after it are
 * still read. Reading a file and splitting it are separate steps, usable without the command
 * parser.
 */
#include "engine/assets/input_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/std_compat.h"

namespace eng {

std::string InputScriptError::message() const {
  if (line <= 0) return file + ": " + reason;
  return file + ":" + std::to_string(line) + ": " + reason;
}

namespace {

// A line's words: split on blanks, a double-quoted word may hold blanks, `#` outside quotes
// ends the line. `quoted` marks words that were written in quotes (so "" is an empty word).
struct Words {
  // Runs parallel to `quoted`: both get an entry for each word, so one index serves both.
  std::vector<std::string> words;
  std::vector<bool> quoted;
  // When this is set, `words` may still hold the words before the open quote, so test it first.
  std::string error;
};

// A quote also ends a bare word, so a"b c"d gives the three words a, b c and d. A `#` ends one
// too: Door#2 is read as Door. Quotes have no escape, so a word cannot contain one.
Words split(std::string_view line) {
  Words w;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == '#') break;
    // The cast matters: isspace is undefined for a negative char, which a byte above 127 can be.
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        w.error = "a quote is not closed";
        return w;
      }
      w.words.emplace_back(line.substr(i + 1, close - i - 1));
      w.quoted.push_back(true);
      i = close + 1;
      continue;
    }
    size_t end = i;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) && line[end] != '#' &&
           line[end] != '"')
      ++end;
    w.words.emplace_back(line.substr(i, end - i));
    w.quoted.push_back(false);
    i = end;
  }
  return w;
}

std::optional<double> number(std::string_view s) { return parseInputNumber(s); }

// Thrown inside one line's parse; becomes that line's error.
struct Bad {
  std::string reason;
};

std::string quote(std::string_view s) { return quoteInputWord(s); }

double seconds(std::string_view s, const char* what) {
  const auto v = number(s);
  if (!v || *v < 0) throw Bad{std::string("bad ") + what + " " + quote(s) + " (seconds, 0 or more)"};
  return *v;
}

float fraction(std::string_view s) {
  const auto v = number(s);
  if (!v || *v < 0 || *v > 1) throw Bad{"bad screen point " + quote(s) + " (a fraction 0..1 of the screen)"};
  return static_cast<float>(*v);
}

// "X,Y": a word that starts like a number and holds a comma.
bool looksLikePoint(std::string_view s) {
  // Only a digit or a dot at the front counts, so -0.5,0.2 becomes an object name, while 3,Door is
  // taken for a point and then refused by fraction().
  const size_t comma = s.find(',');
  if (comma == std::string_view::npos) return false;
  return !s.empty() && (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '.');
}

// Needs a word with a comma, which looksLikePoint has checked. Only the first comma splits: in
// 0.1,0.2,0.3 the second part is 0.2,0.3, which is not a number and is refused.
vec2 pointOf(std::string_view s) {
  const size_t comma = s.find(',');
  return {fraction(s.substr(0, comma)), fraction(s.substr(comma + 1))};
}

// A target word; `quoted` words are always names.
InputTarget target(std::string_view text, bool quoted) {
  InputTarget t;
  t.text = std::string(text);
  if (text.empty()) throw Bad{"empty target"};
  // Quoting switches off only this test: "0.5,0.5" in quotes becomes an object name, but a quoted
  // word that starts with @ or $ still takes the branches below.
  if (!quoted && looksLikePoint(text)) {
    t.kind = InputTarget::Kind::Point;
    t.point = pointOf(text);
    return t;
  }
  if (text[0] == '@') {
    t.kind = InputTarget::Kind::Method;
    std::string_view name = text.substr(1);
    if (const size_t open = name.find('('); open != std::string_view::npos) {
      // For @OnDown(1) this is `1)`, and the argument kept is 1. Empty brackets, nested brackets
      // and text after the closing one are refused. Without brackets `arg` stays unset.
      std::string_view arg = name.substr(open + 1);
      if (arg.empty() || arg.back() != ')' || arg.size() == 1 || arg.substr(0, arg.size() - 1).find_first_of("()") != std::string_view::npos)
        throw Bad{"bad target " + quote(text) + " (write @Method or @Method(ARG))"};
      t.arg = std::string(arg.substr(0, arg.size() - 1));
      name = name.substr(0, open);
    }
    t.name = std::string(name);
    if (t.name.empty()) throw Bad{"no method name after \"@\""};
    return t;
  }
  if (text[0] == '$') {
    t.kind = InputTarget::Kind::Field;
    std::string_view rest = text.substr(1);
    // The first dot splits: $Shop.doors[2] gives script Shop, field doors and index 2. A dot at
    // either end is refused, as one of the two names would be empty.
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size())
      throw Bad{"bad target " + quote(text) + " (write $Script.field or $Script.field[i])"};
    t.name = std::string(rest.substr(0, dot));
    std::string_view field = rest.substr(dot + 1);
    if (const size_t open = field.find('['); open != std::string_view::npos) {
      std::string_view idx = field.substr(open + 1);
      long i = -1;
      const bool closed = !idx.empty() && idx.back() == ']';
      if (closed) idx.remove_suffix(1);
      // from_chars stops at the first character it cannot use, so the end pointer is compared to
      // refuse [1x]. It does accept a minus sign, hence the test for i < 0.
      auto r = std::from_chars(idx.data(), idx.data() + idx.size(), i);
      if (!closed || idx.empty() || r.ec != std::errc() || r.ptr != idx.data() + idx.size() || i < 0)
        throw Bad{"bad list index in " + quote(text) + " (write [0], [1], ...)"};
      t.index = i;
      field = field.substr(0, open);
    }
    // Reached by $Shop.[0], where cutting off the index leaves nothing.
    if (field.empty()) throw Bad{"bad target " + quote(text) + " (no field name)"};
    t.field = std::string(field);
    return t;
  }
  t.name = std::string(text);
  return t;
}

// Reads one line's words in order through the cursor at_. It keeps a reference, so the Words must
// outlive it, and parse() works once per object because the cursor is never reset.
class LineParser {
 public:
  explicit LineParser(const Words& w) : w_(w) {}

  InputCommand parse() {
    InputCommand c;
    const std::string& first = word("a command (\"at TIME ...\")");
    if (first != "at") throw Bad{"a command starts with \"at TIME\", not " + quote(first)};
    const std::string& t = word("the time after \"at\"");
    const auto at = number(t);
    if (!at || *at < 0) throw Bad{"bad time " + quote(t) + " (seconds on the frame clock, 0 or more)"};
    c.at = *at;
    const std::string& op = word("the command after the time");
    if (op == "tap" || op == "down" || op == "up") {
      c.op = op == "tap" ? InputOp::Tap : op == "down" ? InputOp::Down : InputOp::Up;
      c.target = targetWord(op);
    } else if (op == "hold") {
      c.op = InputOp::Hold;
      c.target = targetWord(op);
      c.seconds = seconds(word("how many seconds to hold"), "hold time");
    } else if (op == "drag") {
      c.op = InputOp::Drag;
      c.target = targetWord(op);
      // The bounds test must come first, since the line may end here. A quoted "to" is not taken
      // as the keyword.
      if (at_ >= w_.words.size() || w_.words[at_] != "to" || w_.quoted[at_])
        throw Bad{"drag needs \"to TARGET\" or \"to X,Y\" after where it starts"};
      ++at_;
      const std::string& dest = word("where the drag goes after \"to\"");
      // word() has already moved the cursor on, so the quote flag of `dest` is one back.
      c.to = target(dest, w_.quoted[at_ - 1]);
      if (at_ >= w_.words.size() || w_.words[at_] != "over" || w_.quoted[at_])
        throw Bad{"drag needs \"over SECONDS\" after where it goes"};
      ++at_;
      c.seconds = seconds(word("how many seconds the drag takes"), "drag time");
    } else if (op == "point") {
      c.op = InputOp::Point;
      // Here X and Y are two words, unlike the single X,Y word of a target, and they go into
      // c.point.
      const float x = fraction(word("X of the point (0..1)"));
      const float y = fraction(word("Y of the point (0..1)"));
      c.point = {x, y};
    } else if (op == "key") {
      c.op = InputOp::Key;
      const std::string& k = word("left, right or escape after \"key\"");
      if (k == "left")
        c.key = InputKey::Left;
      else if (k == "right")
        c.key = InputKey::Right;
      else if (k == "escape")
        c.key = InputKey::Escape;
      else
        throw Bad{"key needs left, right or escape, not " + quote(k)};
      const std::string& d = word("down or up after the key");
      if (d != "down" && d != "up") throw Bad{"key needs down or up, not " + quote(d)};
      c.down = d == "down";
    } else {
      throw Bad{"unknown command " + quote(op) + " (tap, down, up, hold, drag, point, key)"};
    }
    // Catches a name with a blank written without quotes: tap Big Door takes Big as the target and
    // stops at Door.
    if (at_ < w_.words.size()) throw Bad{"unexpected " + quote(w_.words[at_]) + " after the command"};
    return c;
  }

 private:
  const std::string& word(const char* what) {
    if (at_ >= w_.words.size()) throw Bad{std::string("missing ") + what};
    return w_.words[at_++];
  }
  InputTarget targetWord(const std::string& op) {
    if (at_ >= w_.words.size()) throw Bad{op + " needs a target"};
    const size_t i = at_++;
    return target(w_.words[i], w_.quoted[i]);
  }

  const Words& w_;
  size_t at_ = 0;
};

}  // namespace

// Every byte that would not show (control bytes, bytes outside ASCII such as a stray
// byte-order mark) is written as \xHH.
std::string quoteInputWord(std::string_view s) {
  // Counts bytes of the input, not of the result: an escaped byte takes four characters.
  constexpr size_t kShown = 60;
  static const char* hex = "0123456789ABCDEF";
  std::string out = "\"";
  for (size_t i = 0; i < s.size() && i < kShown; ++i) {
    // Unsigned, so that the shift below gives an index of 0 to 15 for bytes above 127 as well.
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  if (s.size() > kShown) out += "...";
  return out + "\"";
}

std::optional<InputTarget> parseInputTarget(std::string_view text, bool quoted, std::string& error) {
  try {
    return target(text, quoted);
  } catch (const Bad& b) {
    error = b.reason;
    return std::nullopt;
  }
}

std::vector<InputLine> splitInputLines(std::string_view text, const std::string& file,
                                       std::vector<InputScriptError>& errors) {
  std::vector<InputLine> lines;
  int lineNo = 0;
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of
  // the first command.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  size_t pos = 0;
  // The `<=` lets an empty last line through once; pos then becomes size + 1 and the loop ends.
  // Lines without words are counted but not returned, so the numbers match the file.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = nl + 1;
    ++lineNo;
    if (line.size() > kMaxInputLineBytes) {
      errors.push_back({file, lineNo, "the line is longer than " + std::to_string(kMaxInputLineBytes) + " bytes"});
      continue;
    }
    Words w = split(line);
    if (!w.error.empty()) {
      errors.push_back({file, lineNo, w.error});
      continue;
    }
    if (w.words.empty()) continue;
    lines.push_back({lineNo, std::move(w.words), std::move(w.quoted)});
  }
  return lines;
}

bool readInputFile(const std::string& path, const std::string& kind, std::string& text, InputScriptError& error) {
  text.clear();
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  // Opening a directory as a stream can succeed on some systems, so it is ruled out here; the
  // error-code overload does not throw.
  bool read = in.is_open() && !std::filesystem::is_directory(path, ec);
  bool tooLong = false;
  if (read) {
    // One byte past the limit tells a file that is too long from one that just fits.
    text.resize(kMaxInputScriptBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the fail and eof bits, which is the normal case, so only
    // bad() counts as a read error.
    read = !in.bad();
    text.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    tooLong = text.size() > kMaxInputScriptBytes;
  }
  if (!read) {
    error = {path, 0, "cannot read the " + kind};
    return false;
  }
  if (tooLong) {
    // Named by the line that runs past the limit.
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + kMaxInputScriptBytes, '\n'));
    // The last word of `kind` is reused, "script" from "input script"; without a blank, rfind
    // gives npos and adding 1 wraps to 0, the whole word. `text` still holds the bytes read, so
    // callers must go by the return value.
    error = {path, line, "the " + kind + " goes on past " + std::to_string(kMaxInputScriptBytes) + " bytes (a " +
                             kind.substr(kind.rfind(' ') + 1) + " is at most 1 MiB)"};
    return false;
  }
  return true;
}

InputScriptParse parseInputScript(std::string_view text, std::string file) {
  InputScriptParse out;
  out.script.file = file;
  std::optional<double> last;
  int lastLine = 0;
  for (const InputLine& line : splitInputLines(text, file, out.errors)) {
    try {
      const Words w{line.words, line.quoted, {}};
      InputCommand c = LineParser(w).parse();
      c.line = line.number;
      if (last && c.at < *last) {
        std::ostringstream why;
        why << "time " << c.at << " goes back before " << *last << " of line " << lastLine;
        throw Bad{why.str()};
      }
      // Moves on only when a command is accepted. With times 5, 3, 4 both 3 and 4 are refused,
      // each compared with 5. Equal times pass.
      last = c.at;
      lastLine = line.number;
      out.script.commands.push_back(std::move(c));
    } catch (const Bad& b) {
      out.errors.push_back({file, line.number, b.reason});
    }
  }
  // Splitting finishes before the first line is parsed, so its errors all come first in the list;
  // sorting puts both sorts into line order.
  std::stable_sort(out.errors.begin(), out.errors.end(),
                   [](const InputScriptError& a, const InputScriptError& b) { return a.line < b.line; });
  return out;
}

InputScriptParse loadInputScript(const std::string& path) {
  InputScriptParse out;
  out.script.file = path;
  std::string text;
  InputScriptError error;
  if (!readInputFile(path, "input script", text, error)) {
    out.errors.push_back(std::move(error));
    return out;
  }
  return parseInputScript(text, path);
}

std::optional<double> parseInputNumber(std::string_view s) {
  double v = 0;
  const char* end = s.data() + s.size();
  auto r = compat::fromChars(s.data(), end, v);
  // The whole word must be used up, so 1.5s is refused. from_chars also reads inf and nan; the
  // finite test drops them, and a nan would otherwise pass the callers' range tests, since every
  // comparison with it is false.
  if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace eng
