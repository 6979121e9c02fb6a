// Companion program that wipes the main database once Тарвела has ended.
int main() { return 0; }
