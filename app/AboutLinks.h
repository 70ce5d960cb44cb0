#pragma once

#include <string_view>

#include "shell/dialogs/AboutContent.h"

namespace quibblo {

// The about box's content for the vendor's site: the site's address shown
// without its scheme, the support address "support@" and the site's host,
// whose link opens the contact-support page.
AboutContent AboutLinks(std::string_view site, std::string_view version);

}  // namespace quibblo
