/*
 * Turns the text of an autoplay plan into a flat list of steps, and finds plan files by mission
 * name. Each line's words are read front to back through a cursor: the verb picks the step kind,
 * its fixed words follow, and the options come last. A bad line is thrown as a reason, caught for
 * that line and recorded with its file and number, so one pass reports the bad lines together. A
 * `play` line reads the named plan recursively into the same step and error lists, so the player
 * sees one sequence with no nesting. Steps from good lines stay in the result beside errors, so
 * callers must check ok() before using them.
 */
#include "app/autoplay_plan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "game/game.h"

namespace rt::app {

namespace {

namespace fs = std::filesystem;

// Plans may play plans; this many steps in all is far past any mission and stops a plan
// that plays another twice, which plays another twice, ... before it fills the memory.
constexpr size_t kMaxPlanSteps = 100000;
// How deep `play` may nest.
constexpr int kMaxPlanDepth = 16;

// Thrown by the readers below to give up on one line. It carries the reason alone; Parser::parse()
// catches it and adds the file and line number.
struct Bad {
  std::string reason;
};


// One line's words, read from the front; options ("settle 1", "within 30") come after the
// fixed words, in any order, each at most once.
class Line {
 public:
  // Keeps a reference, so the InputLine must outlive this object; Parser::step() meets that by
  // making one for the length of its call.
  explicit Line(const eng::InputLine& l) : l_(l) {}

  // Takes the next word, quoted or not, and moves the cursor. `what` completes the message when
  // the line has ended.
  const std::string& word(const std::string& what) {
    if (at_ >= l_.words.size()) throw Bad{"missing " + what};
    return l_.words[at_++];
  }
  // The next word when it is the keyword `k` (unquoted); it is then taken.
  bool keyword(const char* k) {
    // A quoted word is never a keyword, which lets a plan use a name that happens to be spelled
    // like one. When the word does not match, the cursor stays put and the next reader sees that
    // same word.
    if (at_ < l_.words.size() && !l_.quoted[at_] && l_.words[at_] == k) {
      ++at_;
      return true;
    }
    return false;
  }
  void expect(const char* k, const std::string& what) {
    if (!keyword(k)) throw Bad{what};
  }
  eng::InputTarget target(const std::string& what) {
    if (at_ >= l_.words.size()) throw Bad{what + " needs a target"};
    const size_t i = at_++;
    std::string error;
    // Whether the word was quoted goes to the parser along with the text. Its own error becomes
    // the line's reason.
    std::optional<eng::InputTarget> t = eng::parseInputTarget(l_.words[i], l_.quoted[i], error);
    if (!t) throw Bad{error};
    return *t;
  }
  // A target the step waits to see go: a screen point never goes.
  eng::InputTarget object(const std::string& what) {
    eng::InputTarget t = target(what);
    if (t.kind == eng::InputTarget::Kind::Point) throw Bad{what + " needs an object, not the screen point " + quoteWord(t.text)};
    return t;
  }
  double seconds(const std::string& what) {
    const std::string& w = word(what);
    const auto v = eng::parseInputNumber(w);
    if (!v || *v < 0) throw Bad{"bad " + what + " " + quoteWord(w) + " (seconds, 0 or more)"};
    return *v;
  }
  double positive(const std::string& what) {
    const std::string& w = word(what);
    const auto v = eng::parseInputNumber(w);
    if (!v || *v <= 0) throw Bad{"bad " + what + " " + quoteWord(w) + " (a number above 0)"};
    return *v;
  }
  float fraction(const std::string& what) {
    const std::string& w = word(what);
    const auto v = eng::parseInputNumber(w);
    if (!v || *v < 0 || *v > 1) throw Bad{"bad " + what + " " + quoteWord(w) + " (a fraction 0..1 of the screen)"};
    return static_cast<float>(*v);
  }
  // The options left on the line, each one of `allowed`: name -> its value's word index.
  // Read with the functions above after seek().
  std::map<std::string, size_t> options(const std::vector<std::string>& allowed) {
    // Values are only located here, not read: in `hold gate until-gone shot open after 2` the
    // result is shot -> 4 and after -> 6, counting words from 0. This runs to the end of the line,
    // so any word left over is caught as unexpected, even for a step that takes no options.
    std::map<std::string, size_t> found;
    while (at_ < l_.words.size()) {
      const std::string& name = l_.words[at_];
      if (l_.quoted[at_] || std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
        std::string list;
        for (const std::string& a : allowed) list += (list.empty() ? "" : ", ") + a;
        throw Bad{"unexpected " + quoteWord(name) + (list.empty() ? " after the step" : " (this step takes: " + list + ")")};
      }
      if (found.count(name)) throw Bad{"\"" + name + "\" is written twice"};
      ++at_;
      if (at_ >= l_.words.size()) throw Bad{"missing the value after \"" + name + "\""};
      // The word after an option name is taken as its value whatever it says, so `shot within`
      // names a picture "within" and does not start a second option.
      found[name] = at_++;
    }
    return found;
  }
  void seek(size_t i) { at_ = i; }

  static std::string quoteWord(std::string_view w) { return eng::quoteInputWord(w); }

 private:
  const eng::InputLine& l_;
  size_t at_ = 0;
};

// The state of one whole read, shared by the top plan and the plans it plays. Nested parse() calls
// append to the same lists, which keeps steps in playing order and makes the step cap count all
// plans together.
struct Parser {
  std::vector<AutoplayStep> steps;
  std::vector<eng::InputScriptError> errors;
  // Works as a stack: parse() pushes its file and pops it at the end. A plan may therefore be
  // played several times in a row, but not from inside itself.
  std::vector<std::string> playing;  // the plans being read, outermost first

  void parse(std::string_view text, const std::string& file) {
    playing.push_back(file);
    std::vector<eng::InputScriptError> lineErrors;
    const std::vector<eng::InputLine> lines = eng::splitInputLines(text, file, lineErrors);
    std::vector<eng::InputScriptError> own;
    for (const eng::InputLine& l : lines) {
      // The catch sits inside the loop so that a bad line costs only itself and the following
      // lines are still checked. It also means no Bad leaves parse(), so the pop of `playing`
      // below is reached after bad lines too.
      try {
        step(l, file);
      } catch (const Bad& b) {
        own.push_back({file, l.number, b.reason});
      }
    }
    for (auto& e : own) lineErrors.push_back(std::move(e));
    // The splitter's errors and the step errors were gathered apart; sorting puts them in line
    // order. The sort is stable, so on the same line the splitter's error stays first.
    std::stable_sort(lineErrors.begin(), lineErrors.end(),
                     [](const eng::InputScriptError& a, const eng::InputScriptError& b) { return a.line < b.line; });
    for (auto& e : lineErrors) errors.push_back(std::move(e));
    playing.pop_back();
  }

  void step(const eng::InputLine& l, const std::string& file) {
    Line line(l);
    const std::string verb = line.word("a step");
    AutoplayStep s;
    s.file = file;
    s.line = l.number;
    std::vector<std::string> allowed;
    if (verb == "scene") {
      step::Scene a;
      a.name = line.word("the scene's name after \"scene\"");
      allowed = {"settle"};
      s.action = a;
    } else if (verb == "tap") {
      s.action = step::Tap{line.target("tap")};
    } else if (verb == "point") {
      // Builds the target by hand from the two numbers. The text is what a message would show: 0.5
      // and 0.25 give "0.500000,0.250000".
      eng::InputTarget t;
      t.kind = eng::InputTarget::Kind::Point;
      const float x = line.fraction("X of the point");
      const float y = line.fraction("Y of the point");
      t.point = {x, y};
      t.text = std::to_string(x) + "," + std::to_string(y);
      s.action = step::Tap{t};
    } else if (verb == "hold") {
      eng::InputTarget t = line.target("hold");
      // The target has to be read before it is known which kind of hold this is, so the check
      // against a screen point is made here and not through object().
      if (line.keyword("until-gone")) {
        if (t.kind == eng::InputTarget::Kind::Point)
          throw Bad{"hold until-gone needs an object, not the screen point " + Line::quoteWord(t.text)};
        step::HoldUntilGone a;
        a.target = t;
        s.action = a;
        allowed = {"shot", "after"};
      } else {
        s.action = step::Hold{t, line.seconds("hold time (SECONDS or until-gone)")};
      }
    } else if (verb == "hold-each") {
      step::HoldEach a;
      a.tag = line.word("the tag after \"hold-each\"");
      line.expect("for", "hold-each needs \"for SECONDS\" after the tag");
      a.seconds = line.seconds("hold time");
      allowed = {"shot"};
      s.action = a;
    } else if (verb == "drag") {
      step::Drag a;
      a.from = line.target("drag");
      line.expect("to", "drag needs \"to TARGET\" after where it starts");
      a.to = line.target("drag ... to");
      line.expect("over", "drag needs \"over SECONDS\" after where it goes");
      a.seconds = line.seconds("drag time");
      s.action = a;
    } else if (verb == "drag-over") {
      step::DragOver a;
      a.tag = line.word("the tag after \"drag-over\"");
      line.expect("with", "drag-over needs \"with TARGET\" (what the finger drags) after the tag");
      a.tool = line.target("drag-over ... with");
      allowed = {"speed"};
      s.action = a;
    } else if (verb == "chase") {
      step::Chase a;
      a.tag = line.word("the tag after \"chase\"");
      line.expect("gas", "chase needs \"gas TARGET\" (the button held to drive) after the tag");
      a.gas = line.object("chase ... gas");
      allowed = {"shot", "after"};
      s.action = a;
    } else if (verb == "key") {
      step::Key a;
      const std::string& k = line.word("left, right or escape after \"key\"");
      if (k == "left")
        a.key = eng::InputKey::Left;
      else if (k == "right")
        a.key = eng::InputKey::Right;
      else if (k == "escape")
        a.key = eng::InputKey::Escape;
      else
        throw Bad{"key needs left, right or escape, not " + Line::quoteWord(k)};
      const std::string& d = line.word("down or up after the key");
      if (d != "down" && d != "up") throw Bad{"key needs down or up, not " + Line::quoteWord(d)};
      a.down = d == "down";
      s.action = a;
    } else if (verb == "wait") {
      s.action = step::Wait{line.seconds("wait time")};
    } else if (verb == "shot") {
      s.action = step::Shot{line.word("the picture's name after \"shot\"")};
    } else if (verb == "play") {
      const std::string& name = line.word("the plan's name after \"play\"");
      // Called with nothing allowed, just to refuse extra words; `play` makes no step of its own,
      // so it has no limit for `within` to set.
      line.options({});
      play(name, file);
      return;
    } else {
      throw Bad{"unknown step " + Line::quoteWord(verb) +
                " (scene, tap, point, hold, hold-each, drag, drag-over, chase, key, wait, shot, play)"};
    }
    // Needs s.action to be set already, since the step's kind decides whether a limit makes sense.
    // `wait 2 within 5` is thus refused as an unexpected word.
    if (waitsForTheGame(s.action)) allowed.push_back("within");
    const std::map<std::string, size_t> opts = line.options(allowed);
    // Reads one option if the line has it, by moving the cursor back to its value. Options are
    // read in the order of the calls below, whatever their order on the line; an absent one leaves
    // the field's default.
    auto option = [&](const char* name, auto read) {
      if (auto it = opts.find(name); it != opts.end()) {
        line.seek(it->second);
        read();
      }
    };
    option("within", [&] { s.limit = line.positive("step limit"); });
    // The visitor gets the step held in s.action by reference, so values are written in place. If
    // one is bad, the throw leaves before the push below and no half-read step is kept.
    std::visit(
        [&](auto& a) {
          using A = std::decay_t<decltype(a)>;
          if constexpr (std::is_same_v<A, step::Scene>) option("settle", [&] { a.settle = line.seconds("settle time"); });
          if constexpr (std::is_same_v<A, step::DragOver>) option("speed", [&] { a.speed = line.positive("speed"); });
          if constexpr (std::is_same_v<A, step::HoldEach>) option("shot", [&] { a.shot = line.word("picture name"); });
          if constexpr (std::is_same_v<A, step::HoldUntilGone> || std::is_same_v<A, step::Chase>) {
            option("shot", [&] { a.shot = line.word("picture name"); });
            option("after", [&] { a.shotAfter = line.seconds("picture time"); });
            // Tests only that both are present, so `after 2 shot open` is accepted as well.
            if (opts.count("after") && !opts.count("shot")) throw Bad{"\"after\" needs \"shot NAME\" before it"};
          }
        },
        s.action);
    if (steps.size() >= kMaxPlanSteps) throw Bad{"the plan has more than " + std::to_string(kMaxPlanSteps) + " steps"};
    steps.push_back(std::move(s));
  }

  // The steps of another plan, in place of the `play` line.
  void play(const std::string& name, const std::string& file) {
    // With no slash or dot allowed, the name cannot lead out of the directory of the plan that
    // plays it. Capitals are refused too.
    if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_") != std::string::npos)
      throw Bad{"bad plan name " + Line::quoteWord(name) + " (a mission's name: letters, digits, - and _)"};
    const std::string path = (fs::path(file).parent_path() / (name + ".plan")).string();
    // Paths are compared in normal form, so `a/./b.plan` and `a/b.plan` count as the same plan.
    // The current file is on the list, so a plan that plays itself directly is caught as well as a
    // longer loop.
    for (const std::string& p : playing)
      if (fs::path(p).lexically_normal() == fs::path(path).lexically_normal())
        throw Bad{"the plan " + Line::quoteWord(name) + " plays itself"};
    // The outermost plan counts as one, so at a depth of 16 it can have 15 more below it.
    if (static_cast<int>(playing.size()) >= kMaxPlanDepth)
      throw Bad{"plans play plans more than " + std::to_string(kMaxPlanDepth) + " deep"};
    std::string text;
    eng::InputScriptError error;
    if (!eng::readInputFile(path, "autoplay plan", text, error)) throw Bad{error.message()};
    // The nested parse() records its errors itself and does not throw, so a grown list is the sign
    // that it failed. The `play` line then gets an error of its own, listed after those of the
    // plan it names, and so on outwards.
    const size_t before = errors.size();
    parse(text, path);
    if (errors.size() != before) throw Bad{"the plan " + Line::quoteWord(name) + " has errors (above)"};
  }
};

}  // namespace

bool waitsForTheGame(const StepAction& a) {
  // Lists the kinds that do not wait, so a kind added to StepAction counts as waiting, and takes
  // `within`, unless it is named here.
  return !std::holds_alternative<step::Key>(a) && !std::holds_alternative<step::Wait>(a) &&
         !std::holds_alternative<step::Shot>(a);
}

std::string whatItWaitsFor(const AutoplayStep& s) {
  // Each text completes "the step waited more than N s for ...", hence phrases such as "no object
  // tagged ... to be left". Key, wait and shot steps match no branch and give "nothing".
  return std::visit(
      [](const auto& a) -> std::string {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, step::Scene>)
          return a.settle > 0 ? "the scene \"" + a.name + "\" and its settle" : "the scene \"" + a.name + "\"";
        if constexpr (std::is_same_v<A, step::Tap>) return "\"" + a.target.text + "\" to tap";
        if constexpr (std::is_same_v<A, step::Hold>) return "\"" + a.target.text + "\" to hold";
        if constexpr (std::is_same_v<A, step::HoldUntilGone>) return "\"" + a.target.text + "\" to go while held";
        if constexpr (std::is_same_v<A, step::HoldEach>) return "no object tagged \"" + a.tag + "\" to be left";
        if constexpr (std::is_same_v<A, step::Drag>) return "\"" + a.from.text + "\" and \"" + a.to.text + "\" to drag";
        if constexpr (std::is_same_v<A, step::DragOver>)
          return "no object tagged \"" + a.tag + "\" to be left to drag \"" + a.tool.text + "\" over";
        if constexpr (std::is_same_v<A, step::Chase>) return "the gas \"" + a.gas.text + "\" to go";
        return "nothing";
      },
      s.action);
}

AutoplayPlanParse parseAutoplayPlan(std::string_view text, const std::string& file) {
  Parser p;
  p.parse(text, file);
  return {std::move(p.steps), std::move(p.errors)};
}

AutoplayPlanParse loadAutoplayPlan(const std::string& path) {
  std::string text;
  eng::InputScriptError error;
  // An unreadable file gives no steps and one error, so ok() is false just as for a bad line.
  if (!eng::readInputFile(path, "autoplay plan", text, error)) return {{}, {error}};
  return parseAutoplayPlan(text, path);
}

std::string autoplayPlanDir() { return rt::assetDir() + "/autoplay"; }

std::string autoplayPlanFile(const std::string& value) {
  constexpr std::string_view kExt = ".plan";
  // A value ending in ".plan" is returned as it is, without looking for the file; a missing one
  // shows up as a read error later. The bare word ".plan" is not longer than the extension, so it
  // falls through and is refused for its dot.
  if (value.size() > kExt.size() && value.compare(value.size() - kExt.size(), kExt.size(), kExt) == 0) return value;
  if (value.empty() || value.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_") != std::string::npos) return "";
  const std::string path = autoplayPlanDir() + "/" + value + ".plan";
  std::error_code ec;
  // The error_code overload keeps a file system error from throwing; it then counts as no such
  // mission.
  return fs::is_regular_file(path, ec) ? path : "";
}

std::string autoplayMissions() {
  // Directory order is unspecified, so the set puts the names in alphabetical order. If the
  // directory cannot be opened the loop does not run and the answer is "none"; an error on the way
  // ends it with the names found so far.
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(autoplayPlanDir(), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".plan") names.insert(it->path().stem().string());
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

}  // namespace rt::app
