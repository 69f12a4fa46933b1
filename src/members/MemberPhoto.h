#pragma once

#include "ui/PhotoField.h"

namespace hotel {

// The member's photo as the record form places it: 150 × 180.
class MemberPhoto : public PhotoField {
    Q_OBJECT
public:
    explicit MemberPhoto(QWidget *parent = nullptr) : PhotoField(QSize(150, 180), parent) { }
};

} // namespace hotel
