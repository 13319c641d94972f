// Names that another user (uid 65534, nobody) puts where a program of ours
// is about to write a file of its own, as anyone may in a shared, sticky
// directory such as /tmp. Planting them takes root.
#pragma once

#include <string>

enum class Planted { Link, Fifo, Device, OtherUsersFile };

inline constexpr Planted kEveryPlanted[] = {Planted::Link, Planted::Fifo, Planted::Device,
                                             Planted::OtherUsersFile};
inline constexpr unsigned kPlanterUid = 65534;

// Puts at `path`, owned by the other user: a symbolic link to `victim`, a
// FIFO, a device (the null device), or a file that anyone may write
// holding "planted\r\n". False when the system would not make it.
bool plantAt(const std::string& path, Planted kind, const std::string& victim);

// What the programs' hint says stands there ("it is a FIFO").
std::string plantedWhy(Planted kind);

// True when `path` is still what plantAt put there: its kind, its owner,
// and for the file its bytes.
bool stillPlanted(const std::string& path, Planted kind);
