#include "qt/file_filter_text.h"

#include "platform/file_dialogs.h"
#include "qt/fonts.h"

namespace qt {

QStringList name_filters(std::string_view filter_text)
{
    QStringList out;
    for (const platform::file_filter& f : platform::parse_file_filter(filter_text)) {
        QStringList patterns;
        // "*.*" means every file on the desktop the filters come from, with or without an extension.
        for (const auto& p : f.patterns)
            patterns << (p == "*.*" ? QStringLiteral("*") : qstr(p));
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        out << qstr(f.name) + QStringLiteral(" (") + patterns.join(' ') + QStringLiteral(")");
    }
    return out;
}

} // namespace qt
