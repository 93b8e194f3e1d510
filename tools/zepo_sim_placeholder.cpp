// Stands in until the device simulator exists.
int main() { return 2; }
