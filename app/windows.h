#pragma once
// The windows that the main window's menu and the exit checks open by name.

enum class AppWindow { Form2, Form7, Form9, Form11, Form13, Form15, Form17, Form19, Form21, Form22 };

// Loads the window on its first show and shows it modeless, or brings it to
// the front with its current content when it is shown already.
void ShowWindow(AppWindow window);

// Unloads every loaded window in the order of their numbers (the main window,
// Form1, first). A window being unloaded already is passed over.
void UnloadEveryWindow();
