// The "Name|*.ext|Name|*.ext" filter text of the file dialogs as Qt name filters.
#pragma once
#include <QStringList>
#include <string_view>

namespace qt {

/// "ZENTO 98 object|*.z98|All files|*.*" gives {"ZENTO 98 object (*.z98)", "All files (*)"}.
QStringList name_filters(std::string_view filter_text);

} // namespace qt
