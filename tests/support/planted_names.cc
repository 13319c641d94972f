/*
 * Creates an entry under a given name, hands it to kPlanterUid, and later tells from its type,
 * owner and, for a regular file, bytes whether it was left alone.
 */
#include "tests/support/planted_names.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

constexpr const char* kPlantedBytes = "planted\r\n";

}  // namespace

bool plantAt(const std::string& path, Planted kind, const std::string& victim) {
  bool made = false;
  switch (kind) {
    case Planted::Link:
      made = symlink(victim.c_str(), path.c_str()) == 0;
      break;
    case Planted::Fifo:
      made = mkfifo(path.c_str(), 0666) == 0;
      break;
    case Planted::Device:
      made = mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
      break;
    case Planted::OtherUsersFile:
      std::ofstream(path, std::ios::binary) << kPlantedBytes;
      // The umask cuts the mode at creation (022 leaves 0644), so chmod sets it in full.
      made = chmod(path.c_str(), 0666) == 0;
      break;
  }
  // lchown changes the owner of a link itself; chown would follow it and give the victim away.
  return made && lchown(path.c_str(), kPlanterUid, kPlanterUid) == 0;
}

std::string plantedWhy(Planted kind) {
  switch (kind) {
    case Planted::Link: return "it is a symbolic link";
    case Planted::Fifo: return "it is a FIFO";
    case Planted::Device: return "it is a device";
    case Planted::OtherUsersFile: break;
  }
  return "it belongs to another user (uid " + std::to_string(kPlanterUid) + ")";
}

bool stillPlanted(const std::string& path, Planted kind) {
  struct stat info {};
  // stat would report a link's target here; a name that is gone counts as not planted.
  if (lstat(path.c_str(), &info) != 0 || info.st_uid != kPlanterUid) return false;
  switch (kind) {
    case Planted::Link: return S_ISLNK(info.st_mode);
    case Planted::Fifo: return S_ISFIFO(info.st_mode);
    case Planted::Device: return S_ISCHR(info.st_mode);
    case Planted::OtherUsersFile: break;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // A link to a file with equal bytes fails S_ISREG.
  return S_ISREG(info.st_mode) && bytes.str() == kPlantedBytes;
}
