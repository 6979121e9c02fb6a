#pragma once
// Opens the program's help file with the desktop's viewer for it.

#include <QString>

class CHelp {
public:
    // Opens the file at its default topic; a missing file is reported in a message.
    void Show(const QString& NewFile);
};
