// Linked with every object of the widget-free library: the link fails when one of them needs
// a symbol that only the screens define. Never run.
int main() {
    return 0;
}
