#include "platform/ControlIndex.h"

#include "platform/QuillaneError.h"

QObject *ControlIndex::findControl(const QString &name) const
{
    auto cached = [this, &name]() -> QObject * {
        auto it = m_cache.constFind(name);
        QObject *o = it != m_cache.constEnd() ? it.value().data() : nullptr;
        return o && o->objectName() == name ? o : nullptr;
    };
    if (QObject *o = cached())
        return o;
    // One walk names every control created since the last one, rather than a search per name.
    indexControls(&m_root);
    if (QObject *o = cached())
        return o;
    if (m_lateBuilder && m_lateBuilder(name)) {
        indexControls(&m_root);
        return cached();
    }
    return nullptr;
}

void ControlIndex::indexControls(const QObject *parent) const
{
    // The order of findChild: a parent's own children first, then each child's tree in turn.
    const QObjectList &children = parent->children();
    for (QObject *o : children) {
        const QString name = o->objectName();
        if (name.isEmpty())
            continue;
        QPointer<QObject> &slot = m_cache[name];
        if (!slot || slot->objectName() != name)
            slot = o;
    }
    for (QObject *o : children)
        indexControls(o);
}

void ControlIndex::missingControl(const QString &name)
{
    throw QuillaneError(QStringLiteral("Contrôle introuvable : %1").arg(name));
}
