/*
 * Reads the language from the environment, keeps the screen flag and opens web addresses in a
 * child process. openURL() checks the address, then calls the replacement opener if one is set,
 * else spawnXdgOpen(), which records the child's pid in openers. Each later spawn first collects
 * the recorded children that have ended.
 */
#include "engine/platform/Device.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <vector>

#include "engine/util/Url.h"

extern char** environ;

namespace engine {

namespace {

bool keepScreenOn = false;
Device::UrlOpener urlOpener;
std::vector<pid_t> openers;

// Openers that have finished are collected here, so that none lingers as a zombie for long.
void reapFinishedOpeners() {
  // waitpid() gives 0 while the child runs. Its pid (just collected) and -1 (no longer ours to
  // wait for) both drop the entry.
  std::erase_if(openers, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool spawnXdgOpen(const std::string& url) {
  reapFinishedOpeners();
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The opener starts with an empty signal mask and default handling of the signals a host may
  // ignore or catch.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGCHLD}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::string program = "xdg-open";
  // argv needs writable char pointers, hence the local copies, which live until the spawn returns.
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return false;
  openers.push_back(pid);
  return true;
}

}  // namespace

void Device::setKeepScreenOn(bool on) { keepScreenOn = on; }

bool Device::isKeepScreenOn() { return keepScreenOn; }

LanguageType Device::getLanguage() {
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset: LC_ALL="" with LANG="ko_KR.UTF-8" gives Korean.
    if (value && *value) {
      locale = value;
      break;
    }
  }
  if (locale.substr(0, 2) == "ko") return LanguageType::KOREAN;
  if (locale.substr(0, 2) == "ja") return LanguageType::JAPANESE;
  return LanguageType::ENGLISH;
}

bool Device::openURL(const std::string& url) {
  if (!isWebUrl(url)) return false;
  return urlOpener ? urlOpener(url) : spawnXdgOpen(url);
}

void Device::setUrlOpener(UrlOpener opener) { urlOpener = std::move(opener); }

}  // namespace engine
