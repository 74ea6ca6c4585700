#pragma once

#include <functional>
#include <optional>
#include <utility>

class QWidget;
struct BankFormat;

// The places of the face's fields on screen, from the checked format's layout, and of the stub
// preview's lines from the stub's own settings.
class FacePlacement
{
public:
    // What the placement reads and moves: the stub preview's own placement, the checked format
    // (null while none is chosen), a layout value of a format (nothing while its edit does not
    // exist) and a control of the face by its given name.
    struct Face {
        std::function<void()> placeStub;
        std::function<const BankFormat *()> checkedFormat;
        std::function<std::optional<int>(const BankFormat &, int)> layoutValue;
        std::function<QWidget *(const char *)> control;
    };
    explicit FacePlacement(Face face) : m_face(std::move(face)) {}

    // Moves every field of the face (and the stub preview) to the checked format's layout.
    void SeeScreenLines() const;

private:
    const Face m_face;
};
