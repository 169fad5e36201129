/* A stand-in drawing library for the loader tests: it starts (or, built
   with GDIPLUS_STUB_FAILS, refuses to), and exports nothing else, so every
   other entry must fall back to the loader's stub. */
int GdiplusStartup(unsigned int *token, const void *input, void *output)
{
    (void)input;
    (void)output;
    *token = 1;
#ifdef GDIPLUS_STUB_FAILS
    return 18; /* GdiplusNotInitialized */
#else
    return 0;
#endif
}
