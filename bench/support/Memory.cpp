/*
 * Takes the process's own memory figures from Linux's /proc files, and resets the peak there.
 */
#include "Memory.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace bench {

namespace {

// A line such as "VmHWM: 20480 kB" gives 20.0. The colon test rejects longer names that merely
// begin with the field, and a missing file or field gives 0.
double StatusFieldMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':') {
            return std::stod(line.substr(length + 1)) / 1024.0;
        }
    }
    return 0;
}

} // namespace

double PeakResidentMiB() {
    return StatusFieldMiB("VmHWM");
}

double ResidentMiB() {
    return StatusFieldMiB("VmRSS");
}

void ResetPeakResident() {
    // "5" resets the peak resident size to the present one.
    if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

} // namespace bench
