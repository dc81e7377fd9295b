.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  The Gamers' Den
:h1.The Gamers' Den
:p.
:lines align=left.
:font facename=Courier size=10x10.
THE GAMERS' DEN BBS                                   Files as of 02/14/93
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
:p.2 Areas
:sl compact.
:li.   DIR-3  GAME FILES
:li.   DIR-4  MORE GAMES
:esl.
:h2.DIR-3  GAME FILES
:p.
:hp2. Group&colon. Games,  Name&colon. DIR-3  GAME FILES:ehp2.
:i1.DIR-3  GAME FILES  {Games}
:lines align=left.
:font facename=Courier size=10x10.
========[ DIR-3  GAME FILES ]==================================================
:elines.
:font facename=default.
:dl break=fit tsize=42.
:dt.TETRIS.ZIP     40000  01/01/90 
:dd.Falling blocks
:edl.

:h2.DIR-4  MORE GAMES
:p.
:hp2. Group&colon. Games,  Name&colon. DIR-4  MORE GAMES:ehp2.
:i1.DIR-4  MORE GAMES  {Games}
:lines align=left.
:font facename=Courier size=10x10.
==========[ DIR-4  MORE GAMES ]================================================
:elines.
:font facename=default.
:dl break=fit tsize=42.
:dt.DOOM1.ZIP    2000000  12/10/93 
:dd.Shareware episode
:edl.


:h1._group undefined
:p.Group: _group undefined
:p.2 Areas
:sl compact.
:li.   DIR-1  UTILITIES
:li.   DIR-2  COMMUNICATIONS
:esl.
:h2.DIR-1  UTILITIES
:p.
:hp2. Group&colon. _group undefined,  Name&colon. DIR-1  UTILITIES:ehp2.
:i1.DIR-1  UTILITIES  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
==========[ DIR-1  UTILITIES ]=================================================
:elines.
:font facename=default.
:dl break=fit tsize=42.
:dt.ARC.EXE        65339  02/23/89 
:dd.Used to break apart ARC files
:dt.LIST75.ZIP     54321  01/02/91 
:dd.Vernon Buerg's file viewer&colon. the best one there is (version 7.5)
:edl.

:h2.DIR-2  COMMUNICATIONS
:p.
:hp2. Group&colon. _group undefined,  Name&colon. DIR-2  COMMUNICATIONS:ehp2.
:i1.DIR-2  COMMUNICATIONS  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
=====[ DIR-2  COMMUNICATIONS ]=================================================
:elines.
:font facename=default.
:dl break=fit tsize=42.
:dt.TELIX.ZIP     300123  05/05/92 
:dd.Telix terminal &amp. script compiler
:edl.


:h1.Trailer
:lines align=left.
:font facename=Courier size=10x10.
:p.

 End of list&colon. 5 files
:elines.

:euserdoc.