.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  files
:h1.files
:p.
:lines align=left.
:font facename=Courier size=10x10.
                    MAIN BOARD FILE LIST

:elines.

:h1.VIRLO
:p.
:lines align=center.
:p.

this document has been created by
:font facename=Helv size=24x18.

VIRLO Version 1.1
:font facename=default.

a converter of mailbox file lists into online documents
:elines.

:font facename=Courier size=10x10.
:lines align=left.
:p.

Questions about the files listed here&colon. please ask the sysop
of the system that published this list.
:font facename=default.
:p.
:elines.


:h1.Games
:p.Group: Games
:p.4 Areas
:sl compact.
:li.   02 - Games
:li.   02 - Games
:li.   02 - Games
:li.   02 - Games
:esl.
:h2.02 - Games
:p.
:hp2. Group&colon. Games,  Name&colon. 02 - Games:ehp2.
:i1.02 - Games  {Games}
:lines align=left.
:font facename=Courier size=10x10.
Main Board Directory 02 - Games
Filename      Size  Date      Description
--------------------------------------------------------
:elines.
:font facename=default.
:dl break=fit tsize=39.
:dt.PACMAN.ZIP    3456  01-03-93 
:dd.Eat the dots and run from the
:edl.

:h2.02 - Games
:p.
:hp2. Group&colon. Games,  Name&colon. 02 - Games:ehp2.
:i1.02 - Games  {Games}
:lines align=left.
:font facename=Courier size=10x10.
Main Board Directory 02 - Games
Filename      Size  Date      Description
--------------------------------------------------------
:elines.
:font facename=default.
:dl break=fit tsize=39.
:dt.                              ghosts&colon. a classic
:dd.
:dt.TETRIS.ZIP    4567  01-04-93 
:dd.Falling blocks
:edl.

:h2.02 - Games
:p.
:hp2. Group&colon. Games,  Name&colon. 02 - Games:ehp2.
:i1.02 - Games  {Games}
:lines align=left.
:font facename=Courier size=10x10.
Main Board Directory 02 - Games
Filename      Size  Date      Description
--------------------------------------------------------
:elines.
:font facename=default.
:dl break=fit tsize=39.
:dt.QUAKE.ZIP     5678  01-05-93 
:dd.Shareware episode
:edl.

:h2.02 - Games
:p.
:hp2. Group&colon. Games,  Name&colon. 02 - Games:ehp2.
:i1.02 - Games  {Games}
:lines align=left.
:font facename=Courier size=10x10.
Main Board Directory 02 - Games
Filename      Size  Date      Description
--------------------------------------------------------
:elines.
:font facename=default.
:dl break=fit tsize=39.
:dt.LATE.ZIP       789  01-07-93 
:dd.Added late, in an area of its own
:edl.


:h1._group undefined
:p.Group: _group undefined
:p.2 Areas
:sl compact.
:li.   01 - Utilities
:li.   03 - Misc
:esl.
:h2.01 - Utilities
:p.
:hp2. Group&colon. _group undefined,  Name&colon. 01 - Utilities:ehp2.
:i1.01 - Utilities  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
Main Board Directory 01 - Utilities
Filename      Size  Date      Description
--------------------------------------------------------
:elines.
:font facename=default.
:dl break=fit tsize=39.
:dt.UTIL1.ZIP     1234  01-01-93 
:dd.A utility that does many things
:dt.UTIL2.ZIP     2345  01-02-93 
:dd.Another utility
:edl.

:h2.03 - Misc
:p.
:hp2. Group&colon. _group undefined,  Name&colon. 03 - Misc:ehp2.
:i1.03 - Misc  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
Main Board Directory 03 - Misc
Filename      Size  Date      Description
--------------------------------------------------------
:elines.
:font facename=default.
:dl break=fit tsize=39.
:dt.MISC.ZIP       678  01-06-93 
:dd.Odds &amp. ends
:edl.


:h1.Trailer
:lines align=left.
:font facename=Courier size=10x10.
:p.

*** End of the file list ***
:elines.

:euserdoc.