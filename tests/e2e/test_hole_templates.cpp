// Hole templates through real files: the bytes a saved template holds, loading one into a
// running hole and as the start of command 55, the files refused, the remembered folder in
// record 55 of zellib.cfg, cancelled dialogs and a template that cannot be written.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "../child_process.h"
#include "hole_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

void PutU32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

class HoleTemplateTest : public HoleSessionTest {
 protected:
  fs::path Folder() { return Drv().Folder(); }
  fs::path Templates() { return Host().Settings().GetSystemPath(zvapi::zvTemplates); }
  fs::path Cfg() { return fs::path(Host().Settings().GetSystemPath(zvapi::zvConfigurations)) / "zellib.cfg"; }
  void Save(const fs::path& path) {
    Drv().AnswerNextFileDialog(path);
    Drv().ListCommand(IDS_TEMPLATE, 5248);
  }
  bool Load(const fs::path& path) {
    Drv().AnswerNextFileDialog(path);
    return Drv().PressButton(55).done;
  }
  // The records of zellib.cfg by key; empty when there is no file.
  std::map<int, std::vector<uint8_t>> CfgRecords() {
    std::map<int, std::vector<uint8_t>> out;
    const std::vector<uint8_t> file = ReadBytes(Cfg());
    for (size_t at = 8; at + 8 <= file.size();) {
      const uint32_t key = U32(file, at), size = U32(file, at + 4);
      if (at + 8 + size > file.size()) break;
      out[int(key)].assign(file.begin() + long(at + 8), file.begin() + long(at + 8 + size));
      at += 8 + size;
    }
    return out;
  }
  static std::vector<uint8_t> TextRecord(const std::wstring& text) {
    std::vector<uint8_t> b;
    PutU32(b, uint32_t(text.size()));
    for (wchar_t c : text) b.push_back(uint8_t(c)), b.push_back(uint8_t(c >> 8));
    return b;
  }
  std::vector<host::JournalEntry> Messages() { return Take("message"); }
};

TEST_F(HoleTemplateTest, ASavedTemplateHoldsTheSignatureTheLengthAndTheRecord) {
  Drv().RunCommand(50);
  Drv().SetValue(IDS_ZENK_DIAM, L"24");
  Drv().TakeJournal();
  const fs::path file = Folder() / "countersunk.zht";
  Save(file);
  const auto dialogs = Take("filedialog");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Text("save"), "true");
  EXPECT_EQ(dialogs[0].Text("ext"), "zht");
  EXPECT_EQ(fs::path(dialogs[0].Text("name")), Templates() / "Hole template.zht");
  const std::vector<uint8_t> bytes = ReadBytes(file);
  ASSERT_GE(bytes.size(), 49u);
  const std::vector<uint8_t> head{0xC7, 0x11, 0x21, 0xCB, 0x54, 0x88, 0x00, 0x00};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), head);
  EXPECT_EQ(bytes[40], 0xDD);
  const uint32_t n = U32(bytes, 44);
  EXPECT_EQ(bytes.size(), 48u + n);
  const auto record = HoleRecord::Parse(std::vector<uint8_t>(bytes.begin() + 48, bytes.end()));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->version, 5);
  EXPECT_EQ(record->holeType, 1);
  EXPECT_EQ(record->d2, 24);
  // Saving answers false: nothing is drawn again, nothing is stored.
  EXPECT_TRUE(Stored().empty());
}

// A template saved from a countersunk hole turns a running simple hole into a countersunk one of
// command 50; its length stays the running hole's; command 55 starts from a template.
TEST_F(HoleTemplateTest, LoadingATemplateIntoARunningHoleAndForCommand55) {
  Drv().RunCommand(50);
  Drv().SetValue(IDS_ZENK_DIAM, L"24");
  Drv().SetValue(IDS_L1, L"55");
  const fs::path file = Folder() / "countersunk.zht";
  Save(file);
  Drv().PressButton(zvapi::pbEsc);

  Drv().RunCommand(49);
  Drv().SetValue(IDS_L1, L"40");
  Drv().TakeJournal();
  EXPECT_TRUE(Load(file));
  const auto dialogs = Take("filedialog");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Text("save"), "false");
  EXPECT_EQ(dialogs[0].Text("name"), (Folder() / "").string());
  EXPECT_EQ(Drv().State(50).checked, 1);
  EXPECT_EQ(Drv().State(49).checked, 0);
  EXPECT_EQ(Value(IDS_ZENK_DIAM), 24);
  EXPECT_TRUE(Visible(IDS_ZENK_DIAM));
  EXPECT_EQ(Value(IDS_L1), 40);
  Drv().Click(0, 0);
  Drv().Click(40, 0);
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0]->parameters->objectType, 50);
  EXPECT_EQ(RecordOf(Stored()[0]).d2, 24);
  Drv().PressButton(zvapi::pbEsc);

  // Command 55: the file first, then the process of the template's kind.
  Drv().AnswerNextFileDialog(file);
  Drv().RunCommand(55);
  ASSERT_NE(Drv().Process(), nullptr);
  EXPECT_EQ(Drv().State(50).checked, 1);
  EXPECT_EQ(Value(IDS_ZENK_DIAM), 24);
  Drv().PressButton(zvapi::pbEsc);
  // Cancelled: no process, no message.
  Drv().TakeJournal();
  Drv().RunCommand(55);
  EXPECT_EQ(Drv().Process(), nullptr);
  EXPECT_TRUE(Messages().empty());
}

// Every file that is no template gives one warning naming it, and the hole keeps its values.
TEST_F(HoleTemplateTest, FilesThatAreNoTemplateAreRefused) {
  Drv().RunCommand(50);
  Drv().SetValue(IDS_ZENK_DIAM, L"24");
  const fs::path good = Folder() / "good.zht";
  Save(good);
  Drv().PressButton(zvapi::pbEsc);
  const std::vector<uint8_t> bytes = ReadBytes(good);
  ASSERT_GT(bytes.size(), 60u);

  auto withSize = [&](uint32_t n) {
    std::vector<uint8_t> b(bytes.begin(), bytes.begin() + 44);
    PutU32(b, n);
    b.insert(b.end(), bytes.begin() + 48, bytes.end());
    return b;
  };
  std::vector<uint8_t> signature = bytes;
  signature[3] = 0xCC;
  std::vector<uint8_t> thread = bytes;
  thread[48 + 15] = 5;  // a record of an external thread
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } files[] = {
      {"signature", signature},
      {"empty", withSize(0)},
      {"oversized", withSize(70000)},
      {"cut", withSize(uint32_t(bytes.size()))},
      {"header only", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 30)},
      {"thread", thread},
  };
  Drv().RunCommand(49);
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const fs::path path = Folder() / (std::string(f.name) + ".zht");
    WriteBytes(path, f.bytes);
    Drv().TakeJournal();
    Load(path);
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Int("type"), 48);
    EXPECT_EQ(messages[0].Text("text"), "The file " + path.string() +
                                            " is not a hole template or is damaged.");
    EXPECT_EQ(Drv().State(49).checked, 1);
    EXPECT_FALSE(Visible(IDS_ZENK_DIAM));
  }
  // A path that is no file at all.
  Drv().TakeJournal();
  Load(Folder() / "missing.zht");
  EXPECT_EQ(Messages().size(), 1u);
  // A cancelled dialog does nothing.
  Drv().TakeJournal();
  Drv().PressButton(55);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Drv().State(49).checked, 1);
}

// The folder of the last template goes to record 55 when it changes, never otherwise, and the
// other records of the file stay as they were.
TEST_F(HoleTemplateTest, TheTemplateFolderIsRememberedInRecord55) {
  {
    std::vector<uint8_t> cfg;
    PutU32(cfg, 1);
    PutU32(cfg, 2);
    for (int key : {27, 34}) {
      PutU32(cfg, uint32_t(key));
      PutU32(cfg, 3);
      cfg.insert(cfg.end(), {uint8_t(key), 2, 3});
    }
    fs::create_directories(Cfg().parent_path());
    WriteBytes(Cfg(), cfg);
  }
  const fs::path a = Folder() / "a", b = Folder() / "b";
  fs::create_directories(a);
  fs::create_directories(b);
  Drv().RunCommand(49);
  Save(a / "one.zht");
  auto records = CfgRecords();
  EXPECT_EQ(records[55], TextRecord(a.wstring()));
  EXPECT_EQ(records[27], (std::vector<uint8_t>{27, 2, 3}));
  EXPECT_EQ(records[34], (std::vector<uint8_t>{34, 2, 3}));
  // The same folder again writes nothing: the file removed stays away.
  fs::remove(Cfg());
  Save(a / "two.zht");
  Load(a / "one.zht");
  EXPECT_FALSE(fs::exists(Cfg()));
  // The next dialog opens in the remembered folder.
  Drv().TakeJournal();
  Save(b / "three.zht");
  EXPECT_EQ(fs::path(Take("filedialog")[0].Text("name")), a / "Hole template.zht");
  EXPECT_EQ(CfgRecords()[55], TextRecord(b.wstring()));
}

TEST_F(HoleTemplateTest, WithoutAConfigurationTheFirstDialogOpensInTheTemplatesFolder) {
  Drv().RunCommand(49);
  Drv().TakeJournal();
  Drv().PressButton(55);
  const auto dialogs = Take("filedialog");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Text("name"), (Templates() / "").string());
  EXPECT_FALSE(fs::exists(Cfg()));
}

// A template that cannot be written says so and remembers no folder.
TEST_F(HoleTemplateTest, ATemplateThatCannotBeWrittenIsReported) {
  Drv().RunCommand(49);
  const fs::path missing = Folder() / "no such folder" / "t.zht";
  Drv().TakeJournal();
  Save(missing);
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Int("type"), 48);
  EXPECT_EQ(messages[0].Text("text"),
            "The hole template " + missing.string() + " could not be written; nothing was saved.");
  EXPECT_FALSE(fs::exists(Cfg()));
  Drv().TakeJournal();
  Save(Folder() / "t.zht");
  EXPECT_EQ(fs::path(Take("filedialog")[0].Text("name")), Templates() / "Hole template.zht");
  // A cancelled save writes nothing and remembers nothing.
  Drv().TakeJournal();
  Drv().ListCommand(IDS_TEMPLATE, 5248);
  EXPECT_TRUE(Messages().empty());
}

// A configuration the user may not write keeps its bytes and its mode: the template is saved,
// the user learns once that its folder was not remembered, and loading from that folder again
// says nothing more. Run as an ordinary user owning the folder, so that only the file's mode
// stands in the way.
TEST_F(HoleTemplateTest, AConfigurationTheUserMayNotWriteIsReportedOnceAndLeftAsItWas) {
  fs::create_directories(Cfg().parent_path());
  std::vector<uint8_t> before;
  PutU32(before, 1);
  PutU32(before, 1);
  PutU32(before, 27);
  PutU32(before, 3);
  before.insert(before.end(), {27, 2, 3});
  Drv().RunCommand(49);
  // The user's folder holds the configuration and, beside it, the user's templates; the session
  // folder above it lets the user through.
  const fs::path configurations = Cfg().parent_path(), templates = configurations / "templates";
  fs::permissions(Folder(), fs::perms::others_exec, fs::perm_options::add);
  const child_process::Outcome outcome = child_process::AsOrdinaryUser(configurations, [&] {
    std::string failures;
    fs::create_directories(templates);
    WriteBytes(Cfg(), before);
    ::chmod(Cfg().c_str(), 0444);
    Drv().TakeJournal();
    Save(templates / "one.zht");
    auto messages = Messages();
    if (messages.size() != 1 || messages[0].Int("type") != 48 ||
        messages[0].Text("text") !=
            "The template folder could not be saved in the configuration file.")
      failures += std::to_string(messages.size()) + " messages, not the one warning; ";
    if (!fs::is_regular_file(templates / "one.zht")) failures += "the template was not saved; ";
    Load(templates / "one.zht");
    messages = Messages();
    if (!messages.empty()) failures += "the refusal was reported again; ";
    if (ReadBytes(Cfg()) != before) failures += "the configuration holds other bytes; ";
    struct stat st {};
    if (::stat(Cfg().c_str(), &st) != 0 || (st.st_mode & 07777) != 0444)
      failures += "the mode of the configuration changed; ";
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(configurations))
      names.insert(entry.path().filename());
    if (names != std::set<std::string>{"templates", "zellib.cfg"})
      failures += "a file was left beside the configuration; ";
    return failures;
  });
  if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
  EXPECT_EQ(outcome.failure, "");
}

// A template read into a running hole keeps the curve the user bound.
TEST_F(HoleTemplateTest, LoadingATemplateKeepsTheBoundCurve) {
  Drv().RunCommand(50);
  const fs::path file = Folder() / "t.zht";
  Save(file);
  Drv().PressButton(zvapi::pbEsc);
  const int segment = Drv().AddSegment(0, 0, 200, 0);
  Drv().RunCommand(49);
  Drv().Move(50, 0.5);
  Drv().Click(50, 0.5);
  ASSERT_EQ(Prompt(), Text(IDS_HINT_PUT_ON_OBJ));
  EXPECT_TRUE(Load(file));
  EXPECT_EQ(Prompt(), Text(IDS_HINT_PUT_ON_OBJ));
  Drv().Move(60, 0.5);
  Drv().Click(60, 0.5);
  Drv().Click(60, 30);
  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]->parameters->objectType, 50);
  EXPECT_NE(Model().storages->ToJson(stored[0]->id).find("[" + std::to_string(segment) + "]"),
            std::string::npos)
      << Model().storages->ToJson(stored[0]->id);
}

// Saving over a template replaces it whole or not at all: a write that fails (here at the
// process's file-size limit, as on a full disk) leaves the old file as it was, no temporary file
// beside it, and says that nothing was saved.
TEST_F(HoleTemplateTest, ATemplateThatFailsToBeWrittenLeavesTheOldOneWhole) {
  Drv().RunCommand(49);
  const fs::path folder = Folder() / "templates";
  fs::create_directories(folder);
  const fs::path file = folder / "t.zht";
  Save(file);
  const std::vector<uint8_t> before = ReadBytes(file);
  ASSERT_GT(before.size(), 100u);
  Drv().SetValue(IDS_HOLE_DIAM, L"12");
  Drv().TakeJournal();
  {
    // Beyond the limit a write fails with EFBIG instead of raising SIGXFSZ.
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &old);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    Save(file);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &old, nullptr);
  }
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Text("text"),
            "The hole template " + file.string() + " could not be written; nothing was saved.");
  EXPECT_EQ(ReadBytes(file), before);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  EXPECT_EQ(names, std::set<std::string>{"t.zht"});
  // Written when it can be: the new record replaces the old one.
  Save(file);
  const std::vector<uint8_t> after = ReadBytes(file);
  ASSERT_GT(after.size(), 48u);
  const auto record = HoleRecord::Parse(std::vector<uint8_t>(after.begin() + 48, after.end()));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->dr, 12);
}

// A FIFO or a folder offered as a template is refused at once with the template warning: the load
// never waits for a writer, and what a writer sends is not read.
TEST_F(HoleTemplateTest, WhatIsNoRegularFileIsNoTemplate) {
  Drv().RunCommand(50);
  const fs::path good = Folder() / "good.zht";
  Save(good);
  Drv().PressButton(zvapi::pbEsc);
  const std::vector<uint8_t> bytes = ReadBytes(good);
  const fs::path fifo = Folder() / "fifo.zht";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Sends a valid template to whoever opens the FIFO to read it; gives up after five seconds.
  std::jthread writer([&](std::stop_token stop) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!stop.stop_requested() && std::chrono::steady_clock::now() < until) {
      const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        ::close(fd);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  Drv().RunCommand(49);
  for (const fs::path& path : {fifo, Folder()}) {
    SCOPED_TRACE(path.string());
    Drv().TakeJournal();
    Load(path);
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text("text"),
              "The file " + path.string() + " is not a hole template or is damaged.");
    EXPECT_EQ(Drv().State(49).checked, 1);
  }
}

// Template and folder names outside ASCII cross to the file system as UTF-8 whatever the locale
// of the host's process ("C" here): the template is saved and loaded under its own name, and its
// folder is remembered as the host named it.
TEST_F(HoleTemplateTest, NamesOutsideAsciiWorkInTheCLocale) {
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  const fs::path folder = Folder() / "Schablonen f\xc3\xbcr Bohrungen";
  fs::create_directories(folder);
  const fs::path file = folder /
                        "Senkung \xc3\x98"
                        "24 \xe6\xa8\xa1\xe6\x9d\xbf.zht";
  Drv().RunCommand(50);
  Drv().SetValue(IDS_ZENK_DIAM, L"24");
  Drv().TakeJournal();
  Save(file);
  EXPECT_TRUE(Messages().empty());
  const std::vector<uint8_t> bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 48u);
  EXPECT_EQ(U32(bytes, 44) + 48, bytes.size());
  EXPECT_EQ(CfgRecords()[55], TextRecord(Folder().wstring() + L"/Schablonen f\u00fcr Bohrungen"));
  Drv().PressButton(zvapi::pbEsc);

  Drv().RunCommand(49);
  Drv().TakeJournal();
  EXPECT_TRUE(Load(file));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Drv().State(50).checked, 1);
  EXPECT_EQ(Value(IDS_ZENK_DIAM), 24);
  // The next dialog opens in that folder.
  Drv().TakeJournal();
  Drv().PressButton(55);
  const auto dialogs = Take("filedialog");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Text("name"), folder.string() + "/");
}

// A throw from the file dialog of command 55 ends the command with nothing left: no process, and
// the new hole freed (which the sanitizer build's leak check sees).
TEST_F(HoleTemplateTest, AThrowFromTheDialogOfCommand55LeavesNothing) {
  ASSERT_TRUE(Drv().ThrowOnNext("OpenFileDialog", L"no dialogs today"));
  Drv().TakeJournal();
  Drv().RunCommand(55);
  EXPECT_EQ(Drv().Process(), nullptr);
  EXPECT_TRUE(Drv().UnfiredFaults().empty());
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Text("text"), "no dialogs today");
}

}  // namespace
