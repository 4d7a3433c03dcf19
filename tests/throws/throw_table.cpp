// Every family's flows with the host throwing at each host call the flow makes, one call at a
// time: afterwards every change bracket is closed, nothing temporary or half-made is left in
// the drawing, no process runs without its command, and (under the sanitizers) nothing leaked.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/driver/driver.h"
#include "host/faults.h"
#include "host/processes.h"
#include "script.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZV_LEAK_CHECK 1
#endif
#ifdef ZV_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

struct Flow {
  const char* name;
  // Lines run before the calls are counted: the drawing the flow works on.
  std::string setup;
  // Lines of the flow itself; it ends its command as a user would.
  std::string flow;
};

const std::string kSegment = "drawing\nadd segment 0 0 200 0\n";
const std::string kHolePlaced =
    kSegment + "run 49\nmove 50 0.5\nclick 50 0.5\nmove 60 10\nclick 60 10\nmove 60 40\n" +
    "click 60 40\nstop\n";
const std::string kTwoSquares = "drawing\nadd rectangle 0 0 10 10\nadd rectangle 5 5 10 10\n";
const std::string kFourSegments =
    "drawing\nadd segment 0 0 30 0\nadd segment 30 0 30 20\nadd segment 30 20 0 20\n"
    "add segment 0 20 0 0\n";
const std::string kPlaceTextOnCurve =
    "select 1\nrun 77\nlistcmd 11000 11002\nmove 30 0\nclick 30 0\nmove 70 0\nclick 70 0\n"
    "edittext \"AB CD\"\nfocus 5013 1\nbutton 1\nstop\n";
// The text placed on the segment is macro object 21.
const std::string kTextOnCurve = "drawing\nadd segment 0 0 100 0\n" + kPlaceTextOnCurve;
const std::string kSpecification =
    "specification\nspecdesc library \"gost.lyt\" style 7\nspecsection \"Details\"\n"
    "speccolumn main \"Name\" 3 3\nspeccolumn main \"Qty\" 6 1 exec 1\n"
    "speccolumn main \"Mass\" 5 2\nspeccolumn extra \"Total\" 0 2\n"
    "specobject base \"bolt\" \"\" \"2\" extra \"\" section \"Details\" count 1 3\n";

const Flow kFlows[] = {
    {"simple_hole", kSegment,
     "run 49\nmove 50 0.5\nclick 50 0.5\nmove 60 10\nclick 60 10\nmove 60 40\nclick 60 40\n"
     "stop\n"},
    {"countersunk_hole_free", "drawing\n",
     "run 50\nmove 10 10\nclick 10 10\nmove 10 40\nclick 10 40\nstop\n"},
    {"threaded_hole", kSegment,
     "run 52\nmove 50 0.5\nclick 50 0.5\nmove 60 10\nclick 60 10\nmove 60 40\nclick 60 40\n"
     "stop\n"},
    {"male_thread", kSegment,
     "run 76\nmove 50 0.5\nclick 50 0.5\nmove 60 10\nclick 60 10\nmove 60 40\nclick 60 40\n"
     "stop\n"},
    {"hole_hot_points", kHolePlaced, "hotpoints 2\ndrag 2 1 90 10\n"},
    {"hole_properties", kHolePlaced, "properties 2\n"},
    {"hole_copy_of_properties", kHolePlaced, "run 49\nbutton 7\nclick 50 0.5\nstop\n"},
    {"holes_on_curves", kHolePlaced + "moveobj 1 0 3\n", "run 56\n"},
    {"similarity", kSegment, "run 38\nclick 50 0\nclick 50 3\nstop\n"},
    {"approximation", "drawing\nadd ellipse 0 0 20 10\n", "run 23\nclick 20 0\nbutton 1\nstop\n"},
    {"decomposition", "drawing\nadd segment 0 0 10 0\nadd segment 10 0 30 0\n",
     "run 46\nclick 5 0\nclick 25 0\nbutton 1\nstop\n"},
    {"find_and_replace", "drawing\nadd text 0 0 \"nut and nut\"\nadd text 0 10 \"nut\"\n",
     "run 24\nset 5381 \"nut\"\nset 5382 \"bolt\"\nlistcmd 5382 5391\nlistcmd 5382 5393\n"
     "run 24\n"},
    {"profile", "drawing\nadd rectangle -40 -20 80 40\n",
     "area 0 0\nqueue button 1\nqueue click 200 100\nrun 25\n"},
    {"closure", "drawing\nadd segment 0 0 10 0\n", "answer 6\nrun 41\n"},
    {"closure_of_selection", "drawing\nadd segment 0 0 10 0\nselect 1\n", "answer 6\nrun 42\n"},
    {"styles", "drawing\nadd segment 0 0 10 0\n", "answer 6\nrun 43\n"},
    {"fill_to_hatch",
     "drawing\nadd rectangle 0 0 10 10\nadd rectangle 20 0 10 10\nadd fill 1\n"
     "add hatch 2\nselect 3\n",
     "run 57\nmove 25 5\nclick 25 5\nstop\n"},
    {"hatch_to_fill",
     "drawing\nadd rectangle 0 0 10 10\nadd rectangle 20 0 10 10\nadd fill 1\n"
     "add hatch 2\nselect 4\n",
     "run 58\nmove 5 5\nclick 5 5\nstop\n"},
    {"rotate", "drawing\nadd segment 0 0 20 0\nadd segment 10 5 30 25\nselect 1 2\n", "run 59\n"},
    {"group_rotate", "drawing\nadd segment 0 0 20 0\nadd segment 10 5 30 25\nselect 1 2\n",
     "run 62\n"},
    {"flip", "drawing\nadd segment 0 0 20 0\nadd segment 10 5 30 25\nselect 1 2\n", "run 65\n"},
    {"group_flip", "drawing\nadd segment 0 0 20 0\nadd segment 10 5 30 25\nselect 1 2\n",
     "run 68\n"},
    {"align", "drawing\nadd segment 0 0 20 0\nadd segment 10 5 30 25\nselect 1 2\n",
     "queue click 50 7\nrun 69\n"},
    {"hide", "drawing\nadd segment 0 0 20 0\nselect 1\n", "run 39\n"},
    {"text_on_curve", "drawing\nadd segment 0 0 100 0\n", kPlaceTextOnCurve},
    {"text_on_curve_properties", kTextOnCurve,
     "properties 21\nsetprop 21 1155 2.5\nhotpoints 21\ndrag 21 0 40 0\n"},
    {"text_on_curve_edited", kTextOnCurve, "edit 21\nrun 77\nset 11014 3\nbutton 1\nstop\n"},
    {"texts_on_curves_redrawn", kTextOnCurve, "run 45\n"},
    {"boolean", kTwoSquares, "run 47\nclick 0 5\nclick 15 10\nstop\n"},
    {"boundary", kFourSegments, "run 48\nclick 10 10\nset 5104 1\nclick 20 5\nbutton 2\n"},
    {"evening", "drawing\nadd segment 0 0 10 0\nadd segment 15 -5 15 5\n",
     "run 37\nclick 2 0\nclick 15 3\nstop\n"},
    {"dimensions", "drawing\nadd dimension 9 0 0 10 0\nadd segment 0 0 10 0\n",
     "run 27\nlistcmd 11039 5532\nbutton 1\n"},
    {"associate_dimensions", "drawing\nadd dimension 9 0 0 10 0\nadd segment 0 0 10 0\n",
     "run 40\nlistcmd 11039 5532\nbutton 1\n"},
    {"specification_layout", "specification \"Spec\"\nsheet add\nsheetbox 0 0 200 100\n",
     "queue button 1\nrun 22\n"},
    {"specification_columns", kSpecification,
     "run 34\ncell 0 1 1 \"M\"\ncell 0 2 1 \"T=M*2\"\nbutton 1\n"},
    {"export_points", "model\nadd point3d 1 2 3 name \"P\"\n",
     "run 80\npick 1\nfile \"points.txt\"\nbutton 1\n"},
};

void PrintTo(const Flow& flow, std::ostream* os) { *os << flow.name; }

struct Outcome {
  int status = 0;
  std::string err;
  std::vector<std::string> before, after;
  // Of the clean run: each object line of the drawing after any step, with the most copies of
  // it that one state held. A faulted run may stop at any of those states, no further.
  std::map<std::string, int> states;
  std::array<int, host::kFaultCallCount> calls{};
  // What went wrong with the host left behind, one text each.
  std::vector<std::string> faults;
};

// A dump line without its id, so that the objects of two runs compare as what they are.
// A change the host holds pending shows nothing new yet: the object is what it was.
std::string WithoutId(const std::string& line) {
  static const std::regex id("\"id\":[0-9]+,?|,\"pending\":true");
  return std::regex_replace(line, id, "");
}

std::vector<std::string> DumpLines(host::Driver& driver) {
  std::vector<std::string> lines;
  if (!driver.Doc2D() && !driver.Doc3D()) return lines;
  for (const host::JsonObject& o : driver.Dump()) lines.push_back(WithoutId(o.ToJson()));
  std::sort(lines.begin(), lines.end());
  return lines;
}

bool Has(const std::string& line, const std::string& part) {
  return line.find(part) != std::string::npos;
}

// Runs the flow after its setup, with a throw armed at call `skip` of the host operation (none
// when call is empty), and what it left.
Outcome RunFlow(const Flow& flow, const std::string& call, int skip) {
  Outcome out;
  auto driver = std::make_unique<host::Driver>();
  {
    std::ostringstream printed, err;
    zvhost::Session session(*driver, printed);
    std::istringstream setup(flow.setup);
    out.status = zvhost::RunScript(session, setup, err);
    out.err = err.str();
    if (out.status != 0) return out;
    out.before = DumpLines(*driver);
    driver->TakeJournal();
    driver->host().faults.ResetCounts();
    if (!call.empty()) driver->ThrowOnNext(call, L"Boom", skip);
    auto note = [&out](const std::vector<std::string>& lines) {
      std::map<std::string, int> counts;
      for (const std::string& line : lines) ++counts[line];
      for (const auto& [line, n] : counts) out.states[line] = std::max(out.states[line], n);
    };
    note(out.before);
    try {
      if (call.empty()) {
        // Step by step, to know every state the drawing passes through.
        std::istringstream lines(flow.flow);
        for (std::string line; out.status == 0 && std::getline(lines, line);) {
          std::istringstream one(line);
          out.status = zvhost::RunLines(session, one, err);
          note(DumpLines(*driver));
        }
        if (out.status == 0) out.status = zvhost::EndScript(session, err);
      } else {
        // A throw may end a command before it asks what the flow answered ahead: those answers
        // go unused by design.
        std::istringstream script(flow.flow);
        out.status = zvhost::RunLines(session, script, err);
      }
    } catch (const wchar_t*) {
      out.faults.push_back("the throw came back to the host");
    }
    out.err = err.str();
    out.calls = driver->host().faults.Counts();
  }
  std::map<int, int> open;
  for (const host::JournalEntry& e : driver->TakeJournal()) {
    if (e.Kind() != "change") continue;
    const host::JsonValue* doc = e.Get("doc");
    const int d = doc && std::holds_alternative<int64_t>(*doc) ? int(std::get<int64_t>(*doc)) : 0;
    open[d] += e.Get("open") && std::get<bool>(*e.Get("open")) ? 1 : -1;
  }
  for (const auto& [doc, depth] : open)
    if (depth != 0)
      out.faults.push_back("document " + std::to_string(doc) + " has " + std::to_string(depth) +
                           " change brackets open");
  if (host::ProcessCore* process = driver->Process()) {
    if (process->State() == host::ProcessState::Running && process->HandlerCount() == 0)
      out.faults.push_back("a process runs without its command");
    driver->Stop();
  }
  out.after = DumpLines(*driver);
  for (const std::string& line : out.after) {
    if (Has(line, "\"temporary\":true")) out.faults.push_back("temporary object left: " + line);
    if (Has(line, "\"updated\":false")) out.faults.push_back("object never updated: " + line);
    if (Has(line, "\"type\":\"macro\"") &&
        (Has(line, "\"objectType\":0,") || Has(line, "\"identity\":\"\"")))
      out.faults.push_back("half-made macro object: " + line);
  }
  driver.reset();
  return out;
}

// The objects left that no state of the clean run held: what a throw left half-made.
std::vector<std::string> Extra(const Outcome& faulted, const Outcome& clean) {
  std::map<std::string, int> left = clean.states;
  std::vector<std::string> extra;
  for (const std::string& line : faulted.after)
    if (--left[line] < 0) extra.push_back(line);
  return extra;
}

class ThrowTable : public ::testing::TestWithParam<Flow> {};

TEST_P(ThrowTable, EveryHostCallThrowingLeavesNothingBehind) {
  const Flow& flow = GetParam();
  const Outcome clean = RunFlow(flow, "", 0);
  ASSERT_EQ(clean.status, 0) << clean.err;
  EXPECT_EQ(clean.faults, std::vector<std::string>{});
  int rows = 0;
  for (size_t c = 0; c < host::kFaultCallCount; ++c) {
    const std::string call(host::kFaultCalls[c]);
    for (int skip = 0; skip < clean.calls[c]; ++skip) {
      SCOPED_TRACE(call + " #" + std::to_string(skip + 1));
      const Outcome faulted = RunFlow(flow, call, skip);
      ++rows;
      // A script line may stop the flow where the library refused (a hot point the factory
      // no longer gave): what was left is checked all the same.
      EXPECT_NE(faulted.status, 1) << faulted.err;
      EXPECT_EQ(faulted.faults, std::vector<std::string>{});
      EXPECT_EQ(Extra(faulted, clean), std::vector<std::string>{});
#ifdef ZV_LEAK_CHECK
      EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
    }
  }
  // A flow whose calls were never counted tests nothing.
  EXPECT_GT(rows, 0);
}

INSTANTIATE_TEST_SUITE_P(Families, ThrowTable, ::testing::ValuesIn(kFlows),
                         [](const ::testing::TestParamInfo<Flow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
