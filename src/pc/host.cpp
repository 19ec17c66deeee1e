#include "pc/host.h"

#include "pc/process.h"

namespace pc {

int Host::wait_child(int pid) { return wait_for_child(pid); }

}  // namespace pc
