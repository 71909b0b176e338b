// Placeholder entry point until the demonstrator lands.
int main() { return 0; }
