// Document properties: the property library in the host's system-files folder, the
// definitions of the active drawing, and the drawing's yes/no setting for library objects.
#include <filesystem>
#include <system_error>

#include "host/properties.h"
#include "script.h"

namespace fs = std::filesystem;

std::filesystem::path FullPath(const std::string& path);

namespace {

using host::JsonObject;

const char* TypeName(zvapi::PropertyValue::Type type) {
  switch (type) {
    case zvapi::PropertyValue::ptInt: return "integer";
    case zvapi::PropertyValue::ptDouble: return "real";
    case zvapi::PropertyValue::ptBool: return "yesno";
    case zvapi::PropertyValue::ptString: return "text";
    default: return "none";
  }
}

}  // namespace

// proplib none | proplib "PATH": takes the property library out of the system-files folder, or
// puts a copy of the file PATH there.
ZVHOST_COMMAND("proplib", "proplib none | proplib \"PATH\"") {
  args.Expect(1);
  const fs::path target =
      fs::path(session.driver.host().Settings().GetSystemPath(zvapi::zvSystemFiles)) /
      host::kPropertyLibraryFileName;
  std::error_code ec;
  if (args.Word(0) == "none") {
    fs::remove(target, ec);
    if (ec) throw zvhost::ScriptError(ec.message());
    return;
  }
  fs::copy_file(FullPath(args.Word(0)), target, fs::copy_options::overwrite_existing, ec);
  if (ec) throw zvhost::ScriptError(ec.message());
}

// docproperties: the property definitions of the active drawing, in the order added.
ZVHOST_COMMAND("docproperties", "docproperties") {
  args.Expect(0);
  host::Document2D* doc2D = session.driver.Doc2D();
  if (!doc2D) throw zvhost::ScriptError("no active drawing");
  for (const auto& p : doc2D->DrawingModel().properties->properties)
    session.Print(JsonObject()
                      .Set("docproperty", std::to_string(p->definition.id))
                      .Set("name", p->definition.name)
                      .Set("type", TypeName(p->definition.type))
                      .Set("readonly", p->definition.readOnly)
                      .Set("applied", p->applied));
}

// libsetting DOC 0|1: the 2D document's yes/no setting for library objects.
ZVHOST_COMMAND("libsetting", "libsetting DOC 0|1") {
  args.Expect(2);
  if (!session.driver.SetLibraryObjectSetting(args.Int(0), args.OnOff(1)))
    throw zvhost::ScriptError("no drawing or fragment " + args.Word(0));
}
