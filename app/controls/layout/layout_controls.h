// The layout family: Column, Row, Stack, ResponsiveRow, SafeArea, Divider, VerticalDivider, Placeholder.
#pragma once

namespace korvel {

void registerLayoutControls();

}  // namespace korvel
