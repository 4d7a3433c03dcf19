// Script commands for the host's events: command offers, the application's, documents' and
// drawing objects' events, selections and specification descriptions.
#include "script.h"

namespace {

using host::JsonObject;

int Doc(const zvhost::Args& args, size_t i) { return args.Int(i); }

}  // namespace

ZVHOST_COMMAND("offer") {
  args.Expect(1, 2);
  session.EnsureLoaded();
  const bool other = args.Has(1) && args.Word(1) == "other";
  if (args.Has(1) && !other) throw zvhost::ScriptError("offer N [other]");
  const unsigned command = unsigned(args.Int(0));
  const bool ok = other ? session.driver.OfferCommand(session.driver.OtherLibrary(), command)
                        : session.driver.OfferCommand(command);
  session.Print(JsonObject().Set("offer", args.Int(0)).Set("result", ok));
}

ZVHOST_COMMAND("event") {
  args.Expect(1, 3);
  const std::string& kind = args.Word(0);
  auto& driver = session.driver;
  if (kind == "docclose") {
    args.Expect(2);
    driver.RaiseDocumentClosing(Doc(args, 1));
  } else if (kind == "doccreate") {
    args.Expect(2);
    driver.RaiseDocumentCreated(Doc(args, 1));
  } else if (kind == "docopen") {
    args.Expect(2);
    driver.RaiseDocumentOpened(Doc(args, 1));
  } else if (kind == "appdestroy") {
    args.Expect(1);
    driver.RaiseApplicationDestroy();
  } else if (kind == "key") {
    args.Expect(2);
    session.Print(JsonObject().Set("event", "key").Set("result", driver.RaiseKeyUp(args.Int(1))));
  } else if (kind == "activate") {
    args.Expect(3);
    session.Print(JsonObject().Set("event", "activate").Set(
        "result", driver.RaiseProcessActivated(Doc(args, 1), args.Int(2))));
  } else if (kind == "delete" || kind == "update" || kind == "destroy" || kind == "property") {
    args.Expect(2);
    if (!driver.RaiseDrawingObjectEvent(Doc(args, 1), kind))
      throw zvhost::ScriptError("document " + args.Word(1) + " is not a drawing or fragment");
  } else if (kind == "process") {
    args.Expect(3);
    if (!driver.RaiseDrawingObjectEvent(Doc(args, 1), kind, args.Int(2)))
      throw zvhost::ScriptError("document " + args.Word(1) + " is not a drawing or fragment");
  } else {
    throw zvhost::ScriptError("unknown event " + kind);
  }
}

ZVHOST_COMMAND("attachspec") {
  args.Expect(2);
  if (!session.driver.AttachSpecification(Doc(args, 0), zvapi::zvSlaveActiveEnum(args.Int(1))))
    throw zvhost::ScriptError("no document " + args.Word(0));
}
