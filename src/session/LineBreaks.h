#pragma once

// Line breaks of a surname file as the session list keeps them: every break CR LF.

#include <string>
#include <string_view>

namespace session {

// One pass over `bytes`: CR LF stays; a CR not followed by LF and an LF not preceded by a CR of its
// own both become CR LF (so LF CR is two breaks). Every other byte, zero included, is copied as it
// is, so text that already has only CR LF breaks comes back unchanged.
std::string NormaliseLineBreaks(std::string_view bytes);
// The same for bytes handed over, which come back as they are, without a copy, when every break in
// them is CR LF already, as in every file the program writes.
std::string NormaliseLineBreaks(std::string&& bytes);

} // namespace session
