// Work run in a child process under conditions the test process itself must not take on: as an
// ordinary user (for what the file system lets root do anyway, such as writing a file of mode
// 0444), or with thread creation forbidden. The child reports back through a pipe and ends
// without running the parent's destructors.
#pragma once

#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace child_process {

struct Outcome {
  std::string skipped;  // why the work could not run as asked; empty when it ran
  std::string failure;  // what went wrong; empty when all went as expected
};

// Runs prepare and then work in a child. prepare answers an empty text, or why the child cannot
// be set up (the test then skips); work answers an empty text when all went as expected.
inline Outcome Run(const std::function<std::string()>& prepare,
                   const std::function<std::string()>& work) {
  int channel[2];
  if (::pipe(channel) != 0) return {"no pipe", ""};
  const pid_t child = ::fork();
  if (child < 0) return {"no child process", ""};
  if (child == 0) {
    ::close(channel[0]);
    const std::string unprepared = prepare();
    const std::string answer = unprepared.empty() ? "F" + work() : "S" + unprepared;
    for (size_t at = 0; at < answer.size();) {
      const ssize_t n = ::write(channel[1], answer.data() + at, answer.size() - at);
      if (n <= 0) break;
      at += size_t(n);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string answer;
  char buffer[512];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
    answer.append(buffer, size_t(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS)
    return {"", "the child was stopped for starting a thread"};
  if (answer.empty())
    return {"", "the child ended without an answer (status " + std::to_string(status) + ")"};
  if (answer[0] == 'S') return {answer.substr(1), ""};
  return {"", answer.substr(1)};
}

// Runs work as an ordinary user that owns folder (which the caller made and removes): when the
// tests run as root (CI does), the child first becomes "nobody" with no supplementary groups, as
// `setpriv --reuid=nobody --regid=nogroup --clear-groups` does; otherwise it keeps the tests' own
// user.
inline Outcome AsOrdinaryUser(const std::filesystem::path& folder,
                              const std::function<std::string()>& work) {
  if (::geteuid() != 0) return Run([] { return std::string(); }, work);
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody) return {"there is no user nobody to run as", ""};
  const uid_t uid = nobody->pw_uid;
  const group* nogroup = ::getgrnam("nogroup");
  const gid_t gid = nogroup ? nogroup->gr_gid : nobody->pw_gid;
  if (::chown(folder.c_str(), uid, gid) != 0) return {"the folder cannot be given to nobody", ""};
  auto become = [&]() -> std::string {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
        ::setresuid(uid, uid, uid) != 0 || ::geteuid() == 0)
      return "the process cannot become nobody here (a user namespace without that id?)";
    return "";
  };
  return Run(become, work);
}

// Runs work where the creation of a thread (a clone with CLONE_THREAD) kills the child at once,
// with SIGSYS; clone3, whose flags a filter cannot read, answers ENOSYS, so the C library starts
// threads through clone.
inline Outcome WithoutThreads(const std::function<std::string()>& work) {
#if defined(__x86_64__)
  constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
  constexpr unsigned kArch = 0;
#endif
  if (kArch == 0) return {"no thread filter for this processor", ""};
  auto forbid = []() -> std::string {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 0, 3),
        // The flags: the low half of the first argument.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
      return "no seccomp filter can be set here";
    return "";
  };
  return Run(forbid, work);
}

}  // namespace child_process
