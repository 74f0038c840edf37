// UnitAuxFiles: splitting file specs.
#include "unitauxfiles.h"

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
