// Links the whole GUI-free core library and nothing of the GUI (see CMakeLists.txt).
int main() { return 0; }
