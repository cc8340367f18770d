// Links a whole GUI-free library and nothing of the GUI (see the CMakeLists.txt
// of src/core and src/admin).
int main() { return 0; }
