// Linked with every object of one floor library and the libraries its floor may use: the
// program exists only to fail the build on an undefined reference.
int main() {
    return 0;
}
