#pragma once

class FaceArea;
class StubBackArea;

// The places of the face's fields on screen, from the checked format's layout, and of the stub
// preview's lines from the stub's own settings.
class FacePlacement
{
public:
    FacePlacement(const FaceArea &face, StubBackArea &stubBack) : m_face(face), m_stubBack(stubBack) {}

    // Moves every field of the face (and the stub preview) to the checked format's layout.
    void SeeScreenLines() const;

private:
    const FaceArea &m_face;
    StubBackArea &m_stubBack;
};
