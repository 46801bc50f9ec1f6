#pragma once

#include <string>
#include <string_view>

namespace korvel {

// The path of a URI (without scheme, authority, query and fragment), still percent-encoded. A text without
// a scheme is all path: "korvel_1.sock" gives "korvel_1.sock".
std::string_view uriPath(std::string_view uri);

// The "page_name" sent at registration: the page URI's path without one leading and one trailing "/";
// if that has two or more "/"-separated parts, the first two joined by "/". "tcp://host:8550" gives "".
std::string pageNameFromUri(std::string_view pageUri);

}  // namespace korvel
