// Light or dark: the platform's brightness as the session reports it, and the brightness of a theme.
#pragma once

namespace korvel {

enum class Brightness { Light, Dark };

}  // namespace korvel
