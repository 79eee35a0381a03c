#pragma once

// Line breaks of a surname file as the session list keeps them: every break CR LF.

#include <string>
#include <string_view>

namespace session {

// One pass over `bytes`: CR LF stays; a CR not followed by LF and an LF not preceded by a CR of its
// own both become CR LF (so LF CR is two breaks). Every other byte, zero included, is copied as it
// is, so text that already has only CR LF breaks comes back unchanged.
std::string NormaliseLineBreaks(std::string_view bytes);

} // namespace session
