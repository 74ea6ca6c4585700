#pragma once

#include <QString>

class QObject;
class TMainFormQL;

// Whether a newer portable version is published: the menu item "Vérifier la mise à jour" and,
// once per start, the first paint when [SHOW] VerifMaJ asks for it.
void VerifMisesAJourClick(TMainFormQL &w, QObject *sender = nullptr);

namespace UpdateCheck {
void TestConnect(QObject *sender);
void TestUpdate(QObject *sender);
// The notice of a new version, shown modally.
void GetFormUpdate();
void MsgFugNoConnect();
void MsgFugVersionOK();
// The server answered, but the version file could not be had or holds no version code.
void MsgFugVersionUnknown();
// The version file of the last check.
QString versionFilePath();

// The build's version code.
inline constexpr int kVersionCode = 6002000;
inline constexpr const char *kCaption = "Service de mise à jour de Quillane";
} // namespace UpdateCheck
