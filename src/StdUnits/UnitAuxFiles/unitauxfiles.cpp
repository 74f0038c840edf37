// UnitAuxFiles: splitting file specs and the help viewer's command template.
#include "unitauxfiles.h"

#include "platform/process.h"

TFileSpecParts SplitFileSpec(const QString &FileSpec) {
    TFileSpecParts parts;
    const qsizetype slash = FileSpec.lastIndexOf(u'/');
    parts.Path = FileSpec.left(slash + 1);
    parts.Dir = parts.Path.size() > 1 ? parts.Path.chopped(1) : parts.Path;
    const QString fileName = FileSpec.mid(slash + 1);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    parts.Name = dot < 0 ? fileName : fileName.left(dot);
    parts.Ext = dot < 0 ? QString() : fileName.mid(dot);
    return parts;
}

QString ExpandFirstEnvironmentVariable(const QString &text) {
    const qsizetype first = text.indexOf(u'%');
    if (first < 0)
        return text;
    const qsizetype second = text.indexOf(u'%', first + 1);
    if (second < 0 || second == first + 1)
        return text;
    const QString name = text.mid(first + 1, second - first - 1);
    QString result = text;
    // The pair found above is the first occurrence of %NAME%.
    result.replace(first, name.size() + 2, qEnvironmentVariable(name.toLocal8Bit().constData()));
    return result;
}

QString GetHelpCommandTemplate() {
    QString result = Platform::HelpViewerCommandTemplate().trimmed();
    if (!result.contains(QLatin1String("%1")))
        result.clear();
    return ExpandFirstEnvironmentVariable(result);
}
