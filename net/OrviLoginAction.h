#pragma once
// The session of a platform server travels with every request to it: the
// cookies of its address and, from the cookie orviToken, the header "token".

class TOrviHttpRequest;

// Loads the cookies of the request's address into its cookie list and sets
// the header "token" from orviToken, or removes a stale one when the
// session has no token. A request without address is left alone.
void SetTokenHeader(TOrviHttpRequest &ARequest);
