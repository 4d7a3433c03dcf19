// Loading the library: callbacks, registrations, version, test mode.
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "fixture.h"
#include "zellib_res.h"

namespace fs = std::filesystem;

namespace {

class LoadTest : public HostTest {};

#define ZV_COUNT(...) 1,
constexpr int kRegistered[] = {ZELLIB_RESOURCES(ZV_COUNT, ZV_COUNT)};
#undef ZV_COUNT

TEST_F(LoadTest, HandsOverSevenCallbacksInOrderThenRegistersResources) {
  ASSERT_TRUE(Drv().Load()) << Drv().LoadError();
  std::vector<std::string> order;
  bool resourcesSeenBeforeLastCallback = false;
  for (const auto& e : Drv().TakeJournal()) {
    if (e.Kind() == "callback") order.push_back(e.Text("role"));
    if (e.Kind() == "resource" && order.size() < 7) resourcesSeenBeforeLastCallback = true;
  }
  EXPECT_EQ(order, (std::vector<std::string>{"dispatcher", "state", "menu", "hotpoints",
                                             "properties", "copy", "version"}));
  EXPECT_FALSE(resourcesSeenBeforeLastCallback);
}

TEST_F(LoadTest, MenuIdAndVersion) {
  EXPECT_EQ(Drv().MenuId(), 200);
  EXPECT_EQ(Drv().MenuId(), 200);
  host::Version v = Drv().GetVersion();
  EXPECT_EQ(v.major, 25);
  EXPECT_EQ(v.minor, 0);
  EXPECT_EQ(v.release, 0);
  EXPECT_EQ(v.build, 2693);
}

TEST_F(LoadTest, RegistersEveryResourceNameInOrderAndEndsOnce) {
  ASSERT_TRUE(Drv().Load());
  const host::ResourcesModule* module = Host().ResourcesOf(L"zellib");
  ASSERT_NE(module, nullptr);
  const auto& rows = module->Rows();
  // The host's names come first; the library's own texts (ids from 30001 up) follow them.
  ASSERT_GE(rows.size(), 472u);
  EXPECT_TRUE(module->Ended());
  EXPECT_EQ(Drv().JournalOf("resources-end").size(), 1u);

  size_t cursors = 0, menus = 0, texts = 0;
  for (size_t i = 0; i < 472; ++i)
    (rows[i].kind == "cursor" ? cursors : rows[i].kind == "menu" ? menus : texts)++;
  EXPECT_EQ(cursors, 5u);
  EXPECT_EQ(menus, 56u);
  EXPECT_EQ(texts, 411u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(i < 472, rows[i].id < 30001) << host::Utf8(rows[i].name);
    if (i >= 472) {
      EXPECT_EQ(rows[i].kind, "text") << host::Utf8(rows[i].name);
    }
  }

  // Exactly the rows of the library's resource-id list, in its order.
  struct ListRow {
    const char* kind;
    const wchar_t* name;
    int id;
  };
#define ZV_W(text) L##text
#define ZV_ROW(kind, name, id) {#kind, ZV_W(#name), id},
#define ZV_AGAIN(kind, name) {#kind, ZV_W(#name), name},
  const ListRow list[] = {ZELLIB_RESOURCES(ZV_ROW, ZV_AGAIN)};
#undef ZV_W
#undef ZV_ROW
#undef ZV_AGAIN
  ASSERT_EQ(rows.size(), std::size(list));
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string kind = list[i].kind;
    kind[0] = char(std::tolower(kind[0]));
    EXPECT_EQ(rows[i].kind, kind) << i;
    EXPECT_EQ(rows[i].name, list[i].name) << i;
    EXPECT_EQ(rows[i].id, list[i].id) << i;
  }
  // Cursors first, then menu entries, then texts.
  EXPECT_EQ(rows[0].kind, "cursor");
  EXPECT_EQ(rows[4].kind, "cursor");
  EXPECT_EQ(rows[5].kind, "menu");
  EXPECT_EQ(rows[60].kind, "menu");
  EXPECT_EQ(rows[61].kind, "text");

  struct Row {
    size_t index;
    const char* kind;
    const wchar_t* name;
    int id;
  };
  const Row expected[] = {
      {0, "cursor", L"CURSOR_ROTATE", 5370},
      {4, "cursor", L"IDP_CURPOINT2", 1162},
      {5, "menu", L"IDR_LIBID", 200},
      {6, "menu", L"POPUP_TOOLS", 141},
      {7, "menu", L"CMP_OBJECT_SIMILARITY", 38},
      {60, "menu", L"CMP_HELP", 100},
      {61, "text", L"IDR_LIBID", 200},
      {62, "text", L"IDR_LIBID", 200},
      {63, "text", L"IDR_LIBID_DISPLAY", 201},
      {471, "text", L"IDS_SAVE_ERROR", 22202},
  };
  for (const Row& r : expected) {
    SCOPED_TRACE(r.index);
    EXPECT_EQ(rows[r.index].kind, r.kind);
    EXPECT_EQ(rows[r.index].name, r.name);
    EXPECT_EQ(rows[r.index].id, r.id);
  }
}

TEST_F(LoadTest, MenuEntriesAreUniqueAndCommandsHaveTheirNumbers) {
  ASSERT_TRUE(Drv().Load());
  std::set<std::wstring> names;
  std::set<int> ids;
  for (const auto& r : Host().ResourcesOf(L"zellib")->Rows()) {
    if (r.kind != "menu") continue;
    EXPECT_TRUE(names.insert(r.name).second) << host::Utf8(r.name);
    EXPECT_TRUE(ids.insert(r.id).second) << r.id;
  }
  // The numbers the dispatcher serves for objects of the older generation have no menu entry.
  for (int n : {1, 5, 12, 21, 29, 44}) EXPECT_EQ(ids.count(n), 0u) << n;
}

TEST_F(LoadTest, EveryRegisteredTextHasAText) {
  ASSERT_TRUE(Drv().Load());
  auto item = Host().Libraries().Libraries().GetItem(L"APP_ZelLib");
  ASSERT_TRUE(item);
  auto dictionary = item->GetDictionary();
  for (const auto& r : Host().ResourcesOf(L"zellib")->Rows()) {
    if (r.kind == "text") {
      EXPECT_FALSE(dictionary->GetText(nullptr, r.id).empty()) << host::Utf8(r.name);
    }
  }
}

TEST_F(LoadTest, WithoutResourceModuleLoadStillSucceeds) {
  Host().provideResourcesModule = false;
  ASSERT_TRUE(Drv().Load());
  EXPECT_EQ(Host().ResourcesOf(L"zellib"), nullptr);
  const auto loaded = Drv().JournalOf("loaded");
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].Text("result"), "true");
  EXPECT_EQ(Drv().MenuId(), 200);
}

TEST_F(LoadTest, ReloadRegistersAgainWithTheSameModule) {
  ASSERT_TRUE(Drv().Load());
  Drv().Unload();
  ASSERT_TRUE(Drv().Load());
  EXPECT_EQ(Host().ResourcesOf(L"zellib")->Rows().size(), 2 * std::size(kRegistered));
  EXPECT_EQ(Drv().JournalOf("callback").size(), 14u);
}

// Test mode removes zellib.cfg at load and again when the library's statics go, which happens
// when the host unmaps it or the process exits.
fs::path CfgFile(host::Driver& d) {
  return fs::path(d.host().Settings().GetSystemPath(zvapi::zvConfigurations)) / "zellib.cfg";
}

void WriteFile(const fs::path& p) { std::ofstream(p) << "x"; }

TEST_F(LoadTest, TestModeDeletesTheConfigurationAtLoadAndAtExit) {
  const fs::path cfg = CfgFile(Drv());
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // In the child: load in test mode, put a new file in place and exit without unloading.
    WriteFile(cfg);
    Drv().SetTestMode(true);
    const bool loaded = Drv().Load();
    const bool goneAtLoad = !fs::exists(cfg);
    WriteFile(cfg);
    std::fflush(nullptr);
    std::exit(loaded && goneAtLoad ? 0 : 3);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists(cfg));
}

// A host may exit without unloading: the library's statics, the library-manager sink among them,
// are then destroyed at exit and must not fail.
TEST_F(LoadTest, ExitWithoutUnloadAfterADispatchIsClean) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Drv().NewDocument(zvapi::zvDocumentDrawing);
    Drv().RunCommand(100);
    std::fflush(nullptr);
    std::exit(Drv().JournalOf("help").size() == 1 ? 0 : 3);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(LoadTest, TestModeDeletesTheConfigurationAtUnload) {
  const fs::path cfg = CfgFile(Drv());
  WriteFile(cfg);
  Drv().SetTestMode(true);
  ASSERT_TRUE(Drv().Load());
  EXPECT_FALSE(fs::exists(cfg));
  WriteFile(cfg);
  Drv().Unload();
  EXPECT_FALSE(fs::exists(cfg));
}

TEST_F(LoadTest, OutsideTestModeTheConfigurationStays) {
  const fs::path cfg = CfgFile(Drv());
  WriteFile(cfg);
  ASSERT_TRUE(Drv().Load());
  Drv().Unload();
  EXPECT_TRUE(fs::exists(cfg));
}

// A library whose entry point answers false is not kept: the driver unmaps it, drops what it
// handed over and says why; each later attempt is refused the same way.
TEST(LoadRefusal, ALibraryThatRefusesIsNotKept) {
  host::DriverOptions options;
  options.library = ZV_REFUSING_MODULE;
  host::Driver driver(options);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_FALSE(driver.Load());
    EXPECT_TRUE(driver.LoadRefused());
    EXPECT_FALSE(driver.IsLoaded());
    EXPECT_NE(driver.LoadError().find("refused"), std::string::npos) << driver.LoadError();
    EXPECT_FALSE(driver.host().registrar().menuId);
    const auto loaded = driver.JournalOf("loaded");
    ASSERT_EQ(loaded.size(), size_t(attempt + 1));
    EXPECT_EQ(loaded.back().Text("result"), "false");
    EXPECT_EQ(driver.JournalOf("unloaded").size(), size_t(attempt + 1));
  }
  // The callbacks of a refused library are never called.
  EXPECT_EQ(driver.MenuId(), 0);
}

}  // namespace
