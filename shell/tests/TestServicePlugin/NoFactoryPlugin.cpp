// A library without the service plug-in's entry point.
extern "C" __attribute__((visibility("default"))) int OrviNotAFactory()
{
    return 1;
}
