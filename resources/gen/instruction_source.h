#pragma once
#include <QString>
#include <map>

// The readable source of the instruction topics:
//   [7] Title of topic 7
//   Body text; lines are joined with spaces, an empty line starts a new paragraph.
// Lines starting with # are comments.
namespace instructions {

// Entries keyed topic*100 (title) and topic*100+1 (body). A malformed header
// or a repeated topic sets error.
std::map<qint32, QString> ParseTopicSource(const QString &source, QString *error);

}  // namespace instructions
