#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace quorvanel {

// Where the progress file is kept. A game whose folder can be written (a build, a portable copy)
// keeps it beside the executable, named after it with ".dat"; an installed game, whose folder
// belongs to the system, keeps the file of that name in the player's data folder.

// The file beside the executable: "/opt/qv/quorvanel" keeps "/opt/qv/quorvanel.dat".
std::filesystem::path ProgressBeside(const std::filesystem::path& executable);

// The file named `fileName` in "quorvanel" under the player's data folder: $XDG_DATA_HOME if
// that is an absolute path, else .local/share under `home` if that is; empty if neither is.
std::filesystem::path ProgressInDataHome(std::string_view fileName, std::string_view xdgDataHome,
                                         std::string_view home);

// Beside the executable where its folder can be written, else in the data folder; beside the
// executable too when there is no data folder to go to, so that a save says why it fails.
std::filesystem::path ChooseProgressPath(const std::filesystem::path& executable,
                                         bool besideWritable, std::string_view xdgDataHome,
                                         std::string_view home);

// The same with the data folder already found (nothing where there is none): Windows has its
// own.
std::filesystem::path ChooseProgressPath(const std::filesystem::path& executable,
                                         bool besideWritable,
                                         const std::optional<std::filesystem::path>& dataFolder);

// Whether a copy whose folder can be written may keep its progress beside itself: a build or an
// unpacked zip, which has no install mark (share/quorvanel/installed, which cmake --install and
// the package put beside the program's bin/ or games/ folder), or a copy installed into the
// player's own home; never one installed into a system prefix, whoever plays it (root too).
bool MayKeepBesideItself(const std::filesystem::path& executable, bool markedInstalled,
                         const std::filesystem::path& home);

// Whether the executable carries the install mark.
bool MarkedInstalled(const std::filesystem::path& executable);

// The choice for this process: its executable, its environment and the player's account.
std::filesystem::path ProgressPathOfThisGame();

// Whether the player may make files in the folder. On Windows only trying tells: the folder's
// read-only mark does not bind and the access rules of Program Files are not in the mode bits.
bool CanWriteInto(const std::filesystem::path& folder);

// Creates the folders of a data-folder path that are missing, private to the player as the
// data folder's rules ask. False if one cannot be made; the save then says why.
bool MakeProgressFolder(const std::filesystem::path& progressPath);

}  // namespace quorvanel
