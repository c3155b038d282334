/*
 * Picks the path of the player's progress file: next to the running executable, or in the player's
 * data folder. ProgressPathOfThisGame gathers the facts from the system (where the executable is,
 * whether it is marked as installed, whether its folder can be written) and ChooseProgressPath
 * decides from them. Failed lookups become fallback values, such as a bare name or an empty path,
 * which later steps handle.
 */
#include "files/progress_place.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "core/system_text.h"
#include "files/player_folders.h"

namespace quorvanel {

namespace {

#ifndef _WIN32
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}
#endif

#ifdef _WIN32

std::filesystem::path ThisExecutable() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return "quorvanel.exe";
    // A name that does not fit is cut short and the returned length equals the buffer size, so
    // only a smaller length proves it whole. From MAX_PATH, 260, the buffer grows to 520, then
    // 1040.
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
}

#else

// The executable as the kernel knows it, not a symbolic link it was started through.
std::filesystem::path ThisExecutable() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "quorvanel";
  // A rebuilt or removed executable still runs, under a marked name.
  constexpr std::string_view Deleted = " (deleted)";
  std::string name = exe.filename().string();
  // The strict comparison keeps a file named just " (deleted)" from ending up with no name.
  // "quorvanel (deleted)" has 19 characters; cutting 10 leaves "quorvanel".
  if (name.size() > Deleted.size() && name.ends_with(Deleted)) {
    name.resize(name.size() - Deleted.size());
    exe.replace_filename(name);
  }
  return exe;
}

#endif

}  // namespace

bool CanWriteInto(const std::filesystem::path& folder) {
#ifdef _WIN32
  // A probe file of this process's own, gone again when its handle closes.
  const std::filesystem::path probe =
      folder / (L".quorvanel-probe-" + std::to_wstring(::GetCurrentProcessId()));
  // CREATE_NEW fails on a name already in use, so the delete-on-close flag cannot take away a file
  // that was there before.
  HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
#else
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
#endif
}

std::filesystem::path ProgressBeside(const std::filesystem::path& executable) {
  std::filesystem::path file = executable;
  return file.replace_extension(".dat");
}

std::filesystem::path ProgressInDataHome(std::string_view fileName, std::string_view xdgDataHome,
                                         std::string_view home) {
  // Copied because a string_view need not end in a null, while DataFolder is given C strings; an
  // empty text is passed as null.
  const std::string xdg(xdgDataHome);
  const std::string homeText(home);
  const std::optional<std::filesystem::path> folder = DataFolder(
      xdg.empty() ? nullptr : xdg.c_str(), homeText.empty() ? nullptr : homeText.c_str());
  return folder ? *folder / fileName : std::filesystem::path{};
}

std::filesystem::path ChooseProgressPath(const std::filesystem::path& executable,
                                         bool besideWritable, std::string_view xdgDataHome,
                                         std::string_view home) {
  const std::filesystem::path beside = ProgressBeside(executable);
  if (besideWritable) return beside;
  const std::filesystem::path inDataHome =
      ProgressInDataHome(beside.filename().string(), xdgDataHome, home);
  return inDataHome.empty() ? beside : inDataHome;
}

std::filesystem::path ChooseProgressPath(const std::filesystem::path& executable,
                                         bool besideWritable,
                                         const std::optional<std::filesystem::path>& dataFolder) {
  const std::filesystem::path beside = ProgressBeside(executable);
  if (besideWritable || !dataFolder) return beside;
  return *dataFolder / beside.filename();
}

bool MayKeepBesideItself(const std::filesystem::path& executable, bool markedInstalled,
                         const std::filesystem::path& home) {
  if (!markedInstalled) return true;
  // The root folder as a home (a service's) would hold every prefix.
  const std::filesystem::path inside = executable.lexically_normal();
  const std::filesystem::path folder = home.lexically_normal();
  if (!folder.is_absolute() || folder == folder.root_path()) return false;
  auto part = inside.begin();
  // Compared folder by folder, not as text: /home/pat is a textual prefix of
  // /home/patty/bin/quorvanel, but the third step, pat against patty, differs.
  for (const std::filesystem::path& step : folder) {
    // A trailing slash in the home gives an empty last step, which would match no part of the
    // executable's path.
    if (step.empty()) continue;
    if (part == inside.end() || *part != step) return false;
    ++part;
  }
  return true;
}

bool MarkedInstalled(const std::filesystem::path& executable) {
  // Both /usr/bin/quorvanel and /usr/games/quorvanel lead to the prefix /usr, so the mark is
  // /usr/share/quorvanel/installed. An error while looking counts as no mark.
  const std::filesystem::path prefix = executable.parent_path().parent_path();
  std::error_code error;
  return std::filesystem::is_regular_file(prefix / "share" / "quorvanel" / "installed", error);
}

std::filesystem::path ProgressPathOfThisGame() {
  const std::filesystem::path exe = ThisExecutable();
  const std::filesystem::path folder = exe.has_parent_path() ? exe.parent_path() : ".";
#ifdef _WIN32
  const bool writable = CanWriteInto(folder);
#else
  // Only an installed copy asks where the home is: as the file system names it, as the
  // executable's path is.
  const bool marked = MarkedInstalled(exe);
  std::filesystem::path realHome;
  if (const std::string home = marked ? AccountHome() : std::string(); !home.empty()) {
    std::error_code error;
    // MayKeepBesideItself follows no links, so a home reached through one has to be resolved first
    // or it would not match the executable's path. A failure leaves the home empty, which counts
    // as outside.
    realHome = std::filesystem::weakly_canonical(home, error);
    if (error) realHome.clear();
  }
  // For an installed copy outside the home the write test is not even made, so root's access to a
  // system folder does not count.
  const bool writable = MayKeepBesideItself(exe, marked, realHome) && CanWriteInto(folder);
#endif
#ifdef _WIN32
  return ChooseProgressPath(exe, writable, writable ? std::nullopt : PlayerDataFolder());
#else
  // The account is looked up only when the data folder is needed.
  return ChooseProgressPath(exe, writable, Environment("XDG_DATA_HOME"),
                            writable ? std::string() : AccountHome());
#endif
}

bool MakeProgressFolder(const std::filesystem::path& progressPath) {
  return !MakePrivateFolder(progressPath.parent_path()).has_value();
}

}  // namespace quorvanel
