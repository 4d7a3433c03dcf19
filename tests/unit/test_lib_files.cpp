// File names between the host's wide texts and the file system, and the whole-or-nothing write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "LibFiles.h"

namespace fs = std::filesystem;

namespace {

TEST(LibFiles, Utf8ToWideDecodesAndReplacesWhatIsNoText) {
  struct Case {
    std::string bytes;
    std::wstring text;
  };
  const Case cases[] = {
      {"", L""},
      {"abc", L"abc"},
      {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", L"\u041F\u0440\u0438\u0432\u0435\u0442"},
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", L"\u20AC\U0001F600"},
      // A lone continuation byte, a cut sequence, an overlong slash, an encoded surrogate, a
      // code point above U+10FFFF: each byte that is no text stands as U+FFFD.
      {"a\x80z", L"a\uFFFDz"},
      {"\xE2\x82", L"\uFFFD\uFFFD"},
      {"\xC0\xAF", L"\uFFFD\uFFFD"},
      {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
      {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(zl::Utf8ToWide(c.bytes), c.text);
  }
}

// The process may run in the "C" locale, where the standard library's own conversion of a wide
// name throws for anything outside ASCII.
TEST(LibFiles, HostNamesCrossAsUtf8InTheCLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "C");
  const std::wstring name = L"/tmp/\u0427\u0435\u0440\u0442\u0451\u0436/\u00E9\U0001F600.txt";
  const fs::path path = zl::HostPath(name);
  EXPECT_EQ(path.native(),
            "/tmp/\xD0\xA7\xD0\xB5\xD1\x80\xD1\x82\xD1\x91\xD0\xB6/\xC3\xA9\xF0\x9F\x98\x80.txt");
  EXPECT_EQ(zl::HostName(path), name);
  // A name that is no text, or that a NUL would cut short, names no file at all.
  EXPECT_TRUE(zl::HostPath(std::wstring(L"/tmp/a") + wchar_t(0xD800)).empty());
  EXPECT_TRUE(zl::HostPath(std::wstring(L"/tmp/a\0b", 8)).empty());
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(LibFiles, ReplaceRefusesANameCutByANul) {
  const fs::path dir = fs::temp_directory_path() / ("zl_lib_files_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string cut = (dir / "a").string() + std::string(1, '\0') + "b";
  EXPECT_EQ(zl::ReplaceFileContents(fs::path(cut), "x"), zl::WriteFault::open);
  EXPECT_FALSE(fs::exists(dir / "a"));
  EXPECT_TRUE(fs::is_empty(dir));
  // A name outside ASCII is written under its UTF-8 bytes.
  const fs::path target =
      zl::HostPath((dir / "").wstring() + L"\u0442\u043E\u0447\u043A\u0438.txt");
  ASSERT_EQ(zl::ReplaceFileContents(target, "1 2 3"), zl::WriteFault::none);
  std::ifstream in(dir / "\xD1\x82\xD0\xBE\xD1\x87\xD0\xBA\xD0\xB8.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "1 2 3");
  fs::remove_all(dir);
}

}  // namespace
