// Script commands for the host's events: command offers, the application's, documents' and
// drawing objects' events, selections and specification descriptions.
#include "script.h"

namespace {

using host::JsonObject;

// A document of the session by its number; an unknown one is a malformed line, as with `activate`.
int Doc(zvhost::Session& session, const zvhost::Args& args, size_t i) {
  const int doc = args.Int(i);
  // Zero and negative numbers are refused before the lookup, so callers get back only a positive
  // number that the host knows.
  if (doc <= 0 || !session.driver.host().FindDocument(doc))
    throw zvhost::ScriptError("no document " + args.Word(i));
  return doc;
}

// A drawing or fragment of the session by its number.
int Doc2D(zvhost::Session& session, const zvhost::Args& args, size_t i) {
  const int doc = Doc(session, args, i);
  // Doc has already refused unknown numbers, so a failure here means that the document exists but
  // is of another kind, and the message can say so.
  if (!session.driver.Doc2D(doc))
    throw zvhost::ScriptError("document " + args.Word(i) + " is not a drawing or fragment");
  return doc;
}

}  // namespace

ZVHOST_COMMAND("offer", "offer N [other]") {
  args.Expect(1, 2);
  session.EnsureLoaded();
  const bool other = args.Has(1) && args.Word(1) == "other";
  // The only second word allowed is other. For example, "offer 3 other" goes to the other library,
  // "offer 3" leaves the library to the driver, and "offer 3 x" stops here before any command is
  // offered.
  if (args.Has(1) && !other) throw zvhost::ScriptError("offer N [other]");
  const unsigned command = args.CommandNumber(0);
  const bool ok = other ? session.driver.OfferCommand(session.driver.OtherLibrary(), command)
                        : session.driver.OfferCommand(command);
  // A false result is printed, not thrown, so a script can test that a command was not accepted.
  session.Print(JsonObject().Set("offer", args.Int(0)).Set("result", ok));
}

ZVHOST_COMMAND("event",
               "event docclose|doccreate|docopen|frameclose DOC | event appdestroy | event "
               "libunload [other] | event key CODE | event activate DOC ID | event "
               "delete|update|destroy|property DOC | event process DOC TYPE") {
  // These are only the outer limits. The branches narrow the count for their own kind: "event
  // docclose" passes here but fails the check for two words below.
  args.Expect(1, 3);
  const std::string& kind = args.Word(0);
  auto& driver = session.driver;
  // The document events, frameclose and appdestroy print nothing themselves; the other kinds print
  // the answer of the raise call under result.
  if (kind == "docclose") {
    args.Expect(2);
    driver.RaiseDocumentClosing(Doc(session, args, 1));
  } else if (kind == "doccreate") {
    args.Expect(2);
    driver.RaiseDocumentCreated(Doc(session, args, 1));
  } else if (kind == "docopen") {
    args.Expect(2);
    driver.RaiseDocumentOpened(Doc(session, args, 1));
  } else if (kind == "appdestroy") {
    args.Expect(1);
    driver.RaiseApplicationDestroy();
  } else if (kind == "libunload") {
    const bool other = args.Has(1);
    if (other && args.Word(1) != "other") throw zvhost::ScriptError("event libunload [other]");
    session.Print(
        JsonObject().Set("event", "libunload").Set("result", driver.RaiseLibraryUnload(other)));
  } else if (kind == "frameclose") {
    args.Expect(2);
    driver.RaiseFrameClose(Doc(session, args, 1));
  } else if (kind == "key") {
    args.Expect(2);
    session.Print(JsonObject().Set("event", "key").Set("result", driver.RaiseKeyUp(args.Int(1))));
  } else if (kind == "activate") {
    args.Expect(3);
    const int doc = Doc(session, args, 1);
    session.Print(JsonObject()
                      .Set("event", "activate")
                      .Set("result", driver.RaiseProcessActivated(doc, args.Int(2))));
  } else if (kind == "delete" || kind == "update" || kind == "destroy" || kind == "property") {
    // These four kinds share a branch because the driver takes the kind's word itself to tell them
    // apart.
    args.Expect(2);
    // The handlers' answer, not a refusal mistaken for a wrong document.
    const int doc = Doc2D(session, args, 1);
    session.Print(
        JsonObject().Set("event", kind).Set("result", driver.RaiseDrawingObjectEvent(doc, kind)));
  } else if (kind == "process") {
    args.Expect(3);
    const int doc = Doc2D(session, args, 1);
    // Only process has a type to pass on, so it calls the driver with a third argument that the
    // four kinds above leave out.
    const int type = args.Int(2);
    session.Print(JsonObject()
                      .Set("event", kind)
                      .Set("result", driver.RaiseDrawingObjectEvent(doc, kind, type)));
  } else {
    throw zvhost::ScriptError("unknown event " + kind);
  }
}

ZVHOST_COMMAND("attachspec", "attachspec DOC STATE") {
  args.Expect(2);
  const int doc = Doc(session, args, 0);
  const int state = args.Int(1);
  // The range must be checked before the cast below, which would turn any integer into the enum
  // without complaint.
  if (state < zvapi::zvSlaveNone || state > zvapi::zvSlaveActive)
    throw zvhost::ScriptError("state is 0, 1 or 2, not " + args.Word(1));
  session.driver.AttachSpecification(doc, zvapi::zvSlaveActiveEnum(state));
}
