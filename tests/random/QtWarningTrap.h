#pragma once

// Catches every warning and error Qt prints while it stands, so that a test can fail on them.

#include <string>
#include <vector>

class TQtWarningTrap {
public:
    TQtWarningTrap();
    TQtWarningTrap(const TQtWarningTrap&) = delete;
    TQtWarningTrap& operator=(const TQtWarningTrap&) = delete;
    ~TQtWarningTrap();

    // What was caught since the last call, oldest first.
    std::vector<std::string> Take();
};
