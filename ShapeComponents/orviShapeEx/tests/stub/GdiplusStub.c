/* A stand-in drawing library for the loader tests: it starts, and exports
   nothing else, so every other entry must fall back to the loader's stub. */
int GdiplusStartup(unsigned int *token, const void *input, void *output)
{
    (void)input;
    (void)output;
    *token = 1;
    return 0;
}
