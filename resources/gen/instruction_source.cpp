/*
 * Turns the topic text into a map of titles and bodies in one pass over the lines. Lines gather in
 * current, finished paragraphs in paragraphs, and a new header or the end of the text stores them
 * under the topic in hand.
 */
#include "instruction_source.h"

#include <QRegularExpression>
#include <QStringList>

namespace instructions {

std::map<qint32, QString> ParseTopicSource(const QString &source, QString *error)
{
    std::map<qint32, QString> entries;
    static const QRegularExpression header(QStringLiteral("^\\[(\\d+)\\]\\s*(.*)$"));
    int topic = -1;
    QStringList paragraphs;
    QString current;
    // Text before the first header is dropped, as topic is still -1. A topic without text gets an
    // empty body.
    auto finish = [&] {
        if (!current.isEmpty()) paragraphs << current;
        current.clear();
        if (topic >= 0) entries[topic * 100 + 1] = paragraphs.join(QStringLiteral("\n\n"));
        paragraphs.clear();
    };
    const QStringList lines = source.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        // Skipped without ending the paragraph, so the text around a comment is joined.
        if (line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            const auto match = header.match(line);
            if (!match.hasMatch()) {
                *error = QStringLiteral("line %1: malformed topic header").arg(n + 1);
                return {};
            }
            // Must run before topic changes, or the body would go to the new topic.
            finish();
            topic = match.captured(1).toInt();
            if (entries.count(topic * 100)) {
                *error = QStringLiteral("line %1: topic %2 repeated").arg(n + 1).arg(topic);
                return {};
            }
            entries[topic * 100] = match.captured(2);
            continue;
        }
        if (line.isEmpty()) {
            if (!current.isEmpty()) paragraphs << current;
            current.clear();
        } else {
            current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + line;
        }
    }
    // The last topic has no header after it to store its body.
    finish();
    return entries;
}

}  // namespace instructions
