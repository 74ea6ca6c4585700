/*
 * Lets the user recolour the cheque face and its frame from four menu items of the shell. The two
 * choosing handlers share one colour dialog: an accepted colour goes to the panel and then to the
 * SHOW section of the settings file, a cancelled one makes the panel reload its stored colour. The
 * two standard handlers set fixed colours on the panels. Face changes also reach the account panel
 * and the account radios in the formats area, while frame changes touch the base panel alone.
 */
#include "app/SkinColours.h"

#include "areas/face/FaceArea.h"
#include "areas/formats/FormatsArea.h"
#include "core/program/SettingsFile.h"
#include "frame/MainShell.h"
#include "platform/ColorPanel.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"

#include <QAction>
#include <QRadioButton>

namespace {
constexpr int kStandardFace = 0xF1FFE7;
constexpr int kWhite = 0xFFFFFF;
} // namespace

SkinColours::SkinColours(QObject &window, const MainShell &shell, FaceArea &face, FormatsArea &formats)
    : QObject(&window), m_face(face), m_formats(formats)
{
    const std::pair<QAction *, void (SkinColours::*)()> items[] = {
        {shell.faceColourItem(), &SkinColours::PersonnaliserFondClick},
        {shell.standardFaceColourItem(), &SkinColours::AnnulColorPersoClick},
        {shell.frameColourItem(), &SkinColours::PersoColorFrameClick},
        {shell.standardFrameColourItem(), &SkinColours::AnnulColorPersoFrameClick},
    };
    for (const auto &[item, handler] : items) {
        // The lambda captures this plain copy because C++17 does not let a lambda capture a
        // structured binding such as handler.
        auto h = handler;
        connect(item, &QAction::triggered, this, guarded([this, h] { (this->*h)(); }));
    }
}

std::optional<int> SkinColours::chooseColour()
{
    const std::optional<QColor> c = Prompter::instance()->chooseColor(m_lastChosen);
    if (!c)
        return std::nullopt;
    // Reached only after an accepted choice, so a cancelled dialog leaves the next opening colour
    // as it was.
    m_lastChosen = *c;
    return ColorPanel::fromQColor(*c);
}

void SkinColours::setFaceColour(int colour, bool radios)
{
    m_face.facePanel()->setColor(colour);
    if (radios)
        for (int n = 1; n <= 3; ++n) {
            auto *rb = m_formats.accountRadio(n);
            // The start colour of the radio's gradient; it is not stored.
            rb->setProperty("gradientStart", colour);
        }
    // Comes after the loop, once all three radios carry the new gradientStart.
    if (radios)
        m_formats.BlueSiRBChecked();
}

void SkinColours::PersonnaliserFondClick()
{
    auto *face = m_face.facePanel();
    const std::optional<int> chosen = chooseColour();
    {
        IniFile ini(SettingsFile::path());
        if (chosen) {
            setFaceColour(*chosen, true);
            ini.WriteInteger(QStringLiteral("SHOW"), QStringLiteral("Back"), face->color());
        } else {
            // On cancel the panel's present colour serves as the default, so a missing Back key
            // changes nothing.
            face->setColor(ini.ReadInteger(QStringLiteral("SHOW"), QStringLiteral("Back"), face->color()));
        }
    }
    // Runs on both branches, so the account panel matches the face after a cancel too.
    m_formats.accountPanel()->setColor(face->color());
}

void SkinColours::AnnulColorPersoClick()
{
    setFaceColour(kStandardFace, true);
    m_formats.accountPanel()->setColor(kStandardFace);
}

void SkinColours::PersoColorFrameClick()
{
    auto *frame = m_face.basePanel();
    const std::optional<int> chosen = chooseColour();
    IniFile ini(SettingsFile::path());
    if (chosen) {
        frame->setColor(*chosen);
        ini.WriteInteger(QStringLiteral("SHOW"), QStringLiteral("Frame"), frame->color());
    } else {
        // Same fallback as for the face: without a Frame key the panel keeps the colour it has.
        frame->setColor(ini.ReadInteger(QStringLiteral("SHOW"), QStringLiteral("Frame"), frame->color()));
    }
}

void SkinColours::AnnulColorPersoFrameClick()
{
    m_face.basePanel()->setColor(kWhite);
}
