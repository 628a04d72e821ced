#pragma once

// Root of the objects that handlers receive as Sender and that lists carry
// beside their names.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};
