#pragma once

#include <QIcon>
#include <string_view>

namespace vcl::qt {

// The program's icon of that resource name with every size the program carries of it, so that
// title bars, task bars and switchers each show one drawn or enlarged for their size instead of
// blowing up the smallest. A name that no resource has raises std::logic_error, like a missing
// picture.
QIcon LoadWindowIcon(std::string_view name);

} // namespace vcl::qt
