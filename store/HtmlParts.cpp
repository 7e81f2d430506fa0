/*
 * Builds the pieces every HTML page shares: the HTML 3.2 head and closing tags, font tags scaled
 * from the export font size, keyword text, image links and the Images folder.
 */
#include "store/HtmlParts.h"

#include "store/ExportFileNames.h"
#include "store/HtmlText.h"
#include "util/CommaText.h"
#include "util/Settings.h"

#include <QDir>

#include <algorithm>

namespace HtmlParts {

// With FontSize 12, divisor 1 gives size 7 (12 clamped), 2 gives 6, 3 gives 4 and 4 gives 3; the
// font name is escaped.
QString Font(const TExportSettings &settings, int divisor)
{
    // HTML knows the font sizes 1 to 7 only.
    const int size = std::clamp(settings.FontSize / divisor, 1, 7);
    return QStringLiteral("<FONT FACE=\"%1\" SIZE=\"%2\">").arg(HtmlText(settings.FontName), QString::number(size));
}

// Inserts its arguments unescaped, so callers must pass text that is already escaped.
void BeginPage(QStringList &lines, const QString &description, const QString &keywords, const QString &title)
{
    lines << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">") << QStringLiteral("<HTML>")
          << QString() << QStringLiteral("<HEAD>")
          << QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=iso-8859-1\">")
          << QStringLiteral("<META NAME=\"resource-type\" CONTENT=\"document\">")
          << QStringLiteral("<META NAME=\"language\" CONTENT=\"de\">")
          << QStringLiteral("<META NAME=\"description\" CONTENT=\"%1\">").arg(description)
          << QStringLiteral("<META NAME=\"keywords\" CONTENT=\"%1\">").arg(keywords)
          << QStringLiteral("<TITLE>%1</TITLE>").arg(title) << QStringLiteral("</HEAD>") << QString()
          << QStringLiteral("<BODY>") << QString();
}

void EndPage(QStringList &lines)
{
    lines << QStringLiteral("</BODY>") << QString() << QStringLiteral("</HTML>");
}

QString Keywords(const QStringList &names)
{
    // Double quotes are removed before escaping because the text ends up inside the keywords
    // CONTENT attribute.
    return HtmlText(MakeCommaText(names).remove(QLatin1Char('"')));
}

QString ImageSource(const QString &fileName)
{
    return QStringLiteral("./Images/") + ExportLink(fileName);
}

QString ImagesFolder(const QString &folder)
{
    const QString images = ExportFilePath(folder, QStringLiteral("Images"));
    // mkpath also succeeds for a folder that already exists.
    if (images.isEmpty() || !QDir().mkpath(images))
        return {};
    return images;
}

} // namespace HtmlParts
