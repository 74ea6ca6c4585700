#pragma once

class TMainFormQL;

// The places of the face's fields on screen, from the checked format's layout, and of the stub
// preview's lines from the stub's own settings.
class FacePlacement
{
public:
    explicit FacePlacement(TMainFormQL &w) : m_w(w) {}

    // Moves every field of the face (and the stub preview) to the checked format's layout.
    void SeeScreenLines() const;

private:
    TMainFormQL &m_w;
};
