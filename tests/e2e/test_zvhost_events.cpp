// The command-line host's event commands (offers, application, document and drawing-object
// events, specification descriptions), checked by their JSON output against the real library.
#include <gtest/gtest.h>

#include "zvhost_run.h"

namespace {

using Lines = std::vector<std::string>;

using Case = ZvhostCase;

// The printed answer names no library, so `offer 24` and `offer 24 other` give two identical
// lines. The journal tells them apart, as `APP_ZelLib` and `APP_Other`, in the order the offers
// were made. A case has to list both kinds of line, the answers first, because `journal offer`
// comes last in the script.
TEST(ZvhostEvents, OffersPrintAndJournalTheHandlersAnswer) {
  const Case cases[] = {
      {"offer 5\n", {R"({"offer":5,"result":true})"}},
      {"offer 5 other\n", {R"({"offer":5,"result":true})"}},
      {"offer 24\noffer 24 other\njournal offer\n",
       {R"({"offer":24,"result":true})", R"({"offer":24,"result":true})",
        R"({"kind":"offer","library":"APP_ZelLib","command":24,"result":true})",
        R"({"kind":"offer","library":"APP_Other","command":24,"result":true})"}},
      // `run` makes the same offer before it dispatches.
      {"run 100\njournal offer\n",
       {R"({"kind":"offer","library":"APP_ZelLib","command":100,"result":true})"}},
  };
  // Each case is a script of its own, so document ids start again at 1 in every row that opens a
  // document.
  for (const Case& c : cases) ExpectPrinted(c);
}

// These events come back with an answer, which is printed as a `result` line. Commands that open a
// document print their `doc` line too, so it must stand in the expected output, while `load` adds
// no line.
TEST(ZvhostEvents, EventsWithAnAnswerPrintIt) {
  // The order in the five-event script matters: `update` follows `delete`, and `property` and
  // `process` follow `destroy`, so the row also shows that raising those two leaves document 1
  // open to later events. `activate` is accepted for a model, unlike `delete` or `process`, which
  // need a drawing or fragment.
  const Case cases[] = {
      {"load\nevent key 27\n", {R"({"event":"key","result":true})"}},
      {"load\nevent key 65\n", {R"({"event":"key","result":true})"}},
      {"drawing\nevent activate 1 3\n", {R"({"doc":1})", R"({"event":"activate","result":true})"}},
      {"model\nevent activate 1 0\n", {R"({"doc":1})", R"({"event":"activate","result":true})"}},
      {"drawing\nevent delete 1\nevent update 1\nevent destroy 1\nevent property 1\nevent process "
       "1 5\n",
       {R"({"doc":1})", R"({"event":"delete","result":true})",
        R"({"event":"update","result":true})", R"({"event":"destroy","result":true})",
        R"({"event":"property","result":true})", R"({"event":"process","result":true})"}},
      // A fragment is a 2D document as well; the event goes to the document named, not the active
      // one.
      {"fragment\nmodel\nevent update 1\n",
       {R"({"doc":1})", R"({"doc":2})", R"({"event":"update","result":true})"}},
  };
  for (const Case& c : cases) ExpectPrinted(c);
}

// The events raised here print nothing, so their lack of effect is read from what follows. If
// `event docclose 1` really closed the document, the later `activate 1` would have nothing to act
// on and the journal would hold more than its one `closed` entry. In the second script, closing
// document 1 while 2 is active brings no activation; closing 2 then activates 3 with `by` set to
// `host`.
TEST(ZvhostEvents, DocumentAndApplicationEventsLeaveTheDocumentsAsTheyAre) {
  const Case cases[] = {
      // Raising "closing" does not close: the document can still be activated and closed.
      {"drawing\nevent doccreate 1\nevent docopen 1\nevent docclose 1\nactivate 1\nclose 1\n"
       "journal document\n",
       {R"({"doc":1})",
        R"({"kind":"document","event":"created","doc":1,"type":"drawing","name":"Document 1"})",
        R"({"kind":"document","event":"activated","doc":1,"by":"user"})",
        R"({"kind":"document","event":"closed","doc":1})"}},
      // Closing the active document makes the host choose the most recent one still open.
      {"drawing\nfragment\ndrawing\nactivate 2\nclose 1\nclose 2\njournal document\n",
       {R"({"doc":1})", R"({"doc":2})", R"({"doc":3})",
        R"({"kind":"document","event":"created","doc":1,"type":"drawing","name":"Document 1"})",
        R"({"kind":"document","event":"created","doc":2,"type":"fragment","name":"Document 2"})",
        R"({"kind":"document","event":"created","doc":3,"type":"drawing","name":"Document 3"})",
        R"({"kind":"document","event":"activated","doc":2,"by":"user"})",
        R"({"kind":"document","event":"closed","doc":1})",
        R"({"kind":"document","event":"closed","doc":2})",
        R"({"kind":"document","event":"activated","doc":3,"by":"host"})"}},
      {"load\nevent appdestroy\nmenu\n", {R"({"menu":200})"}},
      {"specification\nevent docclose 1\nevent docopen 1\nstate 34\n",
       {R"({"doc":1})", R"({"command":34,"enable":true,"checked":0,"reason":""})"}},
  };
  for (const Case& c : cases) ExpectPrinted(c);
}

// Command 34 serves as the probe: its state shows whether the active document counts as a
// specification. Attach states 0 and 1 leave it disabled and 2 enables it, in a text document as
// well as in a drawing.
TEST(ZvhostEvents, AttachedSpecificationDescriptionsEnableOnlyWhenActive) {
  // Inside the raw string `\n` is a backslash and an n, the JSON escape as printed, not a line
  // break that would split the output line.
  const char* disabled =
      R"({"command":34,"enable":false,"checked":0,"reason":"The command is not available:\nThis command works only in a specification."})";
  const char* enabled = R"({"command":34,"enable":true,"checked":0,"reason":""})";
  // In the last row the model, document 2, is active when 34 is first asked about, so the
  // description on document 1 does not count until `activate 1`.
  const Case cases[] = {
      {"textdoc\nstate 34\n", {R"({"doc":1})", disabled}},
      {"textdoc\nattachspec 1 0\nstate 34\n", {R"({"doc":1})", disabled}},
      {"textdoc\nattachspec 1 1\nstate 34\n", {R"({"doc":1})", disabled}},
      {"textdoc\nattachspec 1 2\nstate 34\n", {R"({"doc":1})", enabled}},
      // A second attach changes the state of the descriptions already there.
      {"drawing\nattachspec 1 2\nstate 34\nattachspec 1 1\nstate 34\n",
       {R"({"doc":1})", enabled, disabled}},
      // Attached to a document that is not the active one.
      {"drawing\nmodel\nattachspec 1 2\nstate 34\nactivate 1\nstate 34\n",
       {R"({"doc":1})", R"({"doc":2})", disabled, enabled}},
  };
  for (const Case& c : cases) ExpectPrinted(c);
}

TEST(ZvhostEvents, MalformedEventLinesStopWithTheirLineNumber) {
  using Bad = ZvhostBadCase;
  // A closed document's number is refused just like one never given out, as the row with `close 1`
  // shows. The state rows try both sides of the range: 3 is one too many, and -1 parses as an
  // integer, so it gets the range message rather than `not an integer`.
  const Bad cases[] = {
      {"offer\n", "line 1: wrong number of arguments", {}},
      {"offer 5 other more\n", "line 1: wrong number of arguments", {}},
      {"offer 5 mine\n", "line 1: offer N [other]", {}},
      {"offer five\n", "line 1: not an integer: five", {}},
      {"event\n", "line 1: wrong number of arguments", {}},
      {"event frob 1\n", "line 1: unknown event frob", {}},
      {"event key\n", "line 1: wrong number of arguments", {}},
      {"event key esc\n", "line 1: not an integer: esc", {}},
      {"event appdestroy 1\n", "line 1: wrong number of arguments", {}},
      {"drawing\nevent docclose\n", "line 2: wrong number of arguments", {R"({"doc":1})"}},
      {"drawing\nevent docclose 1 2\n", "line 2: wrong number of arguments", {R"({"doc":1})"}},
      {"event docclose 9\n", "line 1: no document 9", {}},
      {"event doccreate 0\n", "line 1: no document 0", {}},
      {"drawing\nevent docopen 2\n", "line 2: no document 2", {R"({"doc":1})"}},
      {"drawing\nclose 1\nevent docclose 1\n", "line 3: no document 1", {R"({"doc":1})"}},
      {"event activate 9 1\n", "line 1: no document 9", {}},
      {"drawing\nevent activate 1\n", "line 2: wrong number of arguments", {R"({"doc":1})"}},
      {"model\nevent delete 1\n",
       "line 2: document 1 is not a drawing or fragment",
       {R"({"doc":1})"}},
      {"textdoc\nevent process 1 5\n",
       "line 2: document 1 is not a drawing or fragment",
       {R"({"doc":1})"}},
      {"event update 3\n", "line 1: no document 3", {}},
      {"drawing\nevent process 1\n", "line 2: wrong number of arguments", {R"({"doc":1})"}},
      {"drawing\nevent process 1 x\n", "line 2: not an integer: x", {R"({"doc":1})"}},
      {"drawing\nevent delete 1 2\n", "line 2: wrong number of arguments", {R"({"doc":1})"}},
      {"attachspec 1\n", "line 1: wrong number of arguments", {}},
      {"attachspec 3 1\n", "line 1: no document 3", {}},
      {"textdoc\nattachspec 1 3\n",
       "line 2: attachspec: state is 0, 1 or 2, not 3",
       {R"({"doc":1})"}},
      {"textdoc\nattachspec 1 -1\n",
       "line 2: attachspec: state is 0, 1 or 2, not -1",
       {R"({"doc":1})"}},
  };
  for (const Bad& c : cases) ExpectRefused(c);
}

}  // namespace
