#pragma once

#include <string>

namespace quibblo {

// What the about box shows and where its two links lead.
struct AboutContent {
    // The version, as `quibblo --version` prints it.
    std::string version;
    std::string siteText;
    std::string siteAddress;
    std::string supportText;
    std::string supportAddress;
};

}  // namespace quibblo
